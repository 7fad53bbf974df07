#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include <functional>

class QGroupBox;
class QPushButton;

// A label that works as a link: the pointing hand over it, the key click when
// pressed and the key-up click when released, then its link is opened (a
// release outside the label opens it too).
class AboutLink : public QLabel {
public:
  AboutLink(const QString& text, QUrl target, QWidget* parent);

  const QUrl& target() const { return m_target; }

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QUrl m_target;
};

// The about window: the product name with the version, a link to the home
// page, a link to write to the support address, and Close. A small fixed
// application-modal dialog that exists only while it is shown.
class AboutWindow : public QDialog {
public:
  // Hands a link to the system; false when the system cannot open it.
  using LinkOpener = std::function<bool(const QUrl&)>;

  // The window on screen, or a new hidden one with its title line set.
  static AboutWindow* WAbout();
  // Shows it modal to the whole application without a nested event loop.
  void showModal();

  // The system's handler for web and mail links by default (and after an
  // empty opener); tests replace it.
  static void SetLinkOpener(LinkOpener opener);
  static void OpenLink(const QUrl& url);

  QLabel* lbTitle() const { return m_title; }
  QGroupBox* grLinks() const { return m_links; }
  AboutLink* urlHome2() const { return m_home; }
  AboutLink* MailSupport() const { return m_mail; }
  QPushButton* buClose() const { return m_close; }

  ~AboutWindow() override;

private:
  AboutWindow();
  void Event_Open();

  QLabel* m_title = nullptr;
  QGroupBox* m_links = nullptr;
  AboutLink* m_home = nullptr;
  AboutLink* m_mail = nullptr;
  QPushButton* m_close = nullptr;
};
