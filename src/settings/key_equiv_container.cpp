#include "settings/key_equiv_container.h"

#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "face/canvas.h"
#include "face/resources.h"
#include "settings/key_equiv_field.h"
#include "settings/key_equiv_hooks.h"
#include "settings/key_equiv_labels.h"

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

namespace {

constexpr int kEnterIndex = 30; // its field lies in the keyboard canvas
constexpr QRect kKeyboardRect{0, 0, 600, 240};
constexpr QRect kClearKeyRect{250, 250, 100, 20};
constexpr int kFrameMargin = 2; // the red border shown around the selected field

// The field over a key: the key's left edge and width at a quarter of the
// design size, its top 15 pixels above the key's scaled bottom edge.
QRect fieldRect(int index) {
  const FaceLayout::Rect key = FaceLayout::kKeys.at(static_cast<std::size_t>(index)).rect();
  const std::int64_t bottom = static_cast<std::int64_t>(key.y) - FaceLayout::kFrameHeight + key.h;
  const int top = static_cast<int>(
      static_cast<double>(bottom * kKeyboardRect.height()) / static_cast<double>(FaceLayout::kKeyboard.h) - 15.0);
  return {FaceLayout::Scaled(key.x, 0.25), top, FaceLayout::Scaled(key.w, 0.25), KeyEquivField::kHeight};
}

QString toQString(const std::string& text) { return QString::fromStdString(text); }

} // namespace

KeyEquivContainer::KeyEquivContainer(QWidget* parent) : QWidget(parent) {
  Layout();
  CreateControls();
  Event_Open();
}

const std::map<std::int64_t, std::string>& KeyEquivContainer::dicAsciiLbl() const { return KeyEquivLabels::Table(); }

void KeyEquivContainer::Layout() {
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);
}

void KeyEquivContainer::CreateControls() {
  m_keyboard = new Canvas(this);
  m_keyboard->setGeometry(kKeyboardRect);
  m_keyboard->setPaintHandler([this](QPainter& g) { keyboard_Paint(g); });

  m_keySelect = new QWidget(m_keyboard);
  m_keySelect->setGeometry(8, 8, 49, 22);
  QPalette red = m_keySelect->palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0));
  m_keySelect->setPalette(red);
  m_keySelect->setAutoFillBackground(true);
  m_keySelect->setFocusPolicy(Qt::NoFocus);
  m_keySelect->hide();

  const KeyEquivField::Handlers handlers{
      [this](KeyEquivField& field, const QString& key) { efT_KeyDown(field, key); },
      [this](KeyEquivField& field) { efT_MouseDown(field); },
      [this](KeyEquivField& field) { efT_MouseEnter(field); },
      [this](KeyEquivField& field) { efT_MouseExit(field); },
  };
  auto makeField = [&](int index, QWidget* parent) {
    m_fields.at(static_cast<std::size_t>(index)) = new KeyEquivField(parent, index, handlers);
  };
  makeField(kEnterIndex, m_keyboard);

  m_clrClear = new QPushButton(QStringLiteral("Clear Key"), this);
  m_clrClear->setGeometry(kClearKeyRect);
  m_clrClear->setToolTip(QStringLiteral("Clears the selected key equivalence"));
  QFont verdana(QStringLiteral("Verdana"));
  verdana.setPixelSize(12);
  m_clrClear->setFont(verdana);
  m_clrClear->setAutoDefault(false);
  m_clrClear->setDefault(false);
  connect(m_clrClear, &QPushButton::clicked, this, [this] { ClrClear_Action(); });

  for (int i = 0; i < FaceLayout::kKeyCount; ++i)
    if (i != kEnterIndex)
      makeField(i, this);

  // Focus order: the button, x<>y, the digits and the keys up to CLx, then the rest.
  QWidget* previous = m_clrClear;
  auto chain = [&](int index) {
    QWidget::setTabOrder(previous, &efT(index));
    previous = &efT(index);
  };
  chain(28);
  for (int i = 0; i < FaceLayout::kKeyCount; ++i)
    if (i != 28)
      chain(i);
}

void KeyEquivContainer::Event_Open() {
  for (int i = 0; i < FaceLayout::kKeyCount; ++i) {
    efT(i).setGeometry(fieldRect(i));
    efT(i).clear();
  }
  BuildCurrentEquiv();
}

void KeyEquivContainer::BuildCurrentEquiv() {
  m_assignments.BuildCurrentEquiv();
  for (int i = 0; i < FaceLayout::kKeyCount; ++i)
    showField(i);
}

void KeyEquivContainer::keyboard_Paint(QPainter& g) {
  // Always the plain CLx keyboard, whatever the face shows at the moment.
  g.drawPixmap(m_keyboard->rect(), Resources::KxCxN().scaled(DevicePixels(*m_keyboard)));
}

void KeyEquivContainer::efT_KeyDown(KeyEquivField& field, const QString& key) {
  const std::int64_t code = key.toUcs4().value(0);
  switch (m_assignments.Assign(field.Index, code)) {
  case KeyEquivAssignments::Outcome::Assigned:
    UpdKeyEquiv();
    break;
  case KeyEquivAssignments::Outcome::SpaceRefused:
    refuseSpace();
    break;
  case KeyEquivAssignments::Outcome::NotAllowed:
    KeyEquivHooks::ShowMessage(QStringLiteral("Key not allowed "));
    break;
  }
}

void KeyEquivContainer::efT_MouseDown(KeyEquivField& field) {
  m_keyIdx = field.Index;
  field.setFocus(Qt::MouseFocusReason);
  field.selectAll();
  // The frame lies beneath the fields: only a red border around this one
  // shows. The canvas sits at the panel's origin, so every field's geometry
  // is in the frame's coordinates.
  m_keySelect->setGeometry(field.geometry().adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin));
  m_keySelect->show();
}

void KeyEquivContainer::efT_MouseEnter(KeyEquivField& field) { field.setCursor(Qt::PointingHandCursor); }

void KeyEquivContainer::efT_MouseExit(KeyEquivField& field) { field.setCursor(Qt::ArrowCursor); }

// Clear Key
void KeyEquivContainer::ClrClear_Action() {
  if (!m_assignments.Clear(m_keyIdx))
    return;
  showField(m_keyIdx);
  KeyEquivHooks::WriteHelpTag(m_keyIdx, QString());
}

void KeyEquivContainer::UpdKeyEquiv() {
  for (int i = 0; i < FaceLayout::kKeyCount; ++i) {
    showField(i);
    KeyEquivHooks::WriteHelpTag(i, toQString(m_assignments.Label(i)));
  }
}

void KeyEquivContainer::showField(int index) { efT(index).setText(toQString(m_assignments.Label(index))); }

void KeyEquivContainer::refuseSpace() {
  // Shown at once through the error box; a calculator error still waiting
  // to be shown is kept for its turn.
  const bool pending = Global_Variables::bError;
  const std::string title = Global_Variables::errTitle;
  const std::string text = Global_Variables::errText;
  Global_Methods::SetError("The Space Key is not allowed.", "It is used for spoken feedback, if it is enabled.");
  Global_Methods::ShowErrorMessage();
  Global_Variables::bError = pending;
  Global_Variables::errTitle = title;
  Global_Variables::errText = text;
}
