/*
 * Builds a fixed-size about dialog with a title, two clickable link labels in a box and a Close
 * button, kept as one instance through WAbout and g_window. The window deletes itself on close,
 * and its destructor clears g_window, so a later WAbout builds it anew. The window's event filter
 * turns clicks on the links into sounds and a call to OpenLink with the label's stored URL.
 * OpenLink goes through a replaceable opener.
 */
#include "app/about_window.h"

#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "face/modal_windows.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>

namespace {

constexpr QSize kWindowSize{450, 310};
const QColor kLinkColour{0, 127, 255};

// The single open window, or null; set by WAbout and cleared by the destructor of that same
// window.
AboutWindow* g_window = nullptr;

bool systemOpener(const QUrl& url) { return QDesktopServices::openUrl(url); }

// Held in a function-local static, so it is built on first use and outlives every window;
// SetLinkOpener writes into it.
AboutWindow::LinkOpener& linkOpener() {
  static AboutWindow::LinkOpener opener = systemOpener;
  return opener;
}

// Sizes in the window's own units, so the texts fit the fixed window on any screen.
QFont systemFont(int size, bool bold) {
  QFont font;
  font.setPixelSize(size);
  font.setBold(bold);
  return font;
}

// The home page's address as people write it: without its scheme.
QString shownAddress(const QString& url) {
  const QUrl parsed(url);
  return parsed.host() + parsed.path();
}

} // namespace

AboutWindow::AboutWindow() {
  ModalWindows::Adopt(*this, QString(), ModalWindows::TitleBar::Bare);
  setFixedSize(kWindowSize);
  setAttribute(Qt::WA_DeleteOnClose);

  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("lbTitle"));
  m_title->setGeometry(20, 10, 410, 43);
  m_title->setFont(systemFont(24, true));
  m_title->setAlignment(Qt::AlignCenter);

  m_links = new QGroupBox(this);
  m_links->setObjectName(QStringLiteral("grLinks"));
  m_links->setGeometry(20, 60, 410, 200);

  const QString web = QString::fromStdString(Global_Variables::appWebPage);
  const QString mail = QString::fromStdString(Global_Variables::supportMail);
  m_home = addLink(QStringLiteral("urlHome2"), shownAddress(web), QUrl(web), 176);
  m_mail = addLink(QStringLiteral("MailSupport"), mail, QUrl(QStringLiteral("mailto:") + mail), 210);

  m_close = new QPushButton(QStringLiteral("Close"), this);
  m_close->setObjectName(QStringLiteral("buClose"));
  m_close->setGeometry(350, 275, 80, 25);
  m_close->setFont(systemFont(14, false));
  m_close->setFocusPolicy(Qt::NoFocus);
  m_close->setAutoDefault(false);
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);

  Event_Open();
}

// A link label, placed by its window coordinates inside the links' box.
QLabel* AboutWindow::addLink(const QString& name, const QString& text, const QUrl& target, int top) {
  auto* link = new QLabel(text, m_links);
  link->setObjectName(name);
  // The rectangle is given in window coordinates and shifted by the box's position: the home link
  // at top 176 lands at (10, 116) inside the box placed at (20, 60).
  link->setGeometry(QRect(30, top, 390, 25).translated(-m_links->pos()));
  QFont font = systemFont(18, true);
  font.setUnderline(true);
  link->setFont(font);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, kLinkColour);
  link->setPalette(palette);
  link->setAlignment(Qt::AlignCenter);
  link->setTextInteractionFlags(Qt::NoTextInteraction);
  link->setCursor(Qt::PointingHandCursor);
  // The URL rides on the label as a dynamic property, which the filter reads back on release.
  link->setProperty("target", target);
  link->installEventFilter(this);
  return link;
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the two link labels are handled here; anything else takes the dialog's normal path.
  if (watched != m_home && watched != m_mail)
    return QDialog::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    Global_Methods::PlaySound(0);
    return true; // claims the press, so the release comes back here
  case QEvent::MouseButtonRelease:
    Global_Methods::PlaySound(1);
    OpenLink(watched->property("target").toUrl());
    return true;
  default:
    break;
  }
  // Other events on the labels, such as paint or hover, go on to the label.
  return false;
}

AboutWindow::~AboutWindow() {
  // Only the recorded window clears the pointer, so deleting any other instance leaves it alone.
  if (g_window == this)
    g_window = nullptr;
}

AboutWindow* AboutWindow::WAbout() {
  if (g_window == nullptr)
    g_window = new AboutWindow;
  return g_window;
}

// The title line: the product name, " v" and the application's version.
void AboutWindow::Event_Open() {
  m_title->setText(QString::fromStdString(Global_Variables::appName) + QStringLiteral(" v") +
                   QCoreApplication::applicationVersion());
}

void AboutWindow::showModal() {
  show();
  raise();
  activateWindow();
}

void AboutWindow::SetLinkOpener(LinkOpener opener) {
  // An empty function tests false, so passing one puts the system opener back.
  linkOpener() = opener ? std::move(opener) : LinkOpener(systemOpener);
}

// A link the system cannot open is answered with the error sound.
void AboutWindow::OpenLink(const QUrl& url) {
  if (!linkOpener()(url))
    Global_Methods::PlaySound(Global_Methods::kSoundError);
}
