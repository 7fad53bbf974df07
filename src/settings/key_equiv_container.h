#pragma once

#include "face/key_layout.h"
#include "settings/key_equiv_assignments.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <string>

class Canvas;
class KeyEquivField;
class QPainter;
class QPushButton;

// The keyboard-equivalents editor: the calculator keyboard at a quarter of
// the face's design size with one field per key showing the keyboard key
// that presses it. Clicking a field selects its key (a red frame), typing a
// key there assigns it at once, and "Clear Key" unmaps the selected key.
// Every change goes straight into Settings_Vars::keyEquiv; an assignment
// also rewrites the face keys' help tags (KeyEquivHooks).
//
// A self-contained 600 x 280 panel: the host places it, may switch on a
// background colour, and calls BuildCurrentEquiv whenever the map was
// replaced behind its back (window opened again, defaults restored).
class KeyEquivContainer : public QWidget {
public:
  static constexpr int kWidth = 600, kHeight = 280;

  explicit KeyEquivContainer(QWidget* parent = nullptr);

  // The controls, in creation order.
  Canvas& keyboard() { return *m_keyboard; }
  QWidget& keySelect() { return *m_keySelect; }
  KeyEquivField& efT(int index) { return *m_fields.at(static_cast<std::size_t>(index)); }
  QPushButton& ClrClear() { return *m_clrClear; }

  // Character code -> label of every keyboard character that may be assigned.
  const std::map<std::int64_t, std::string>& dicAsciiLbl() const;
  // Key index of the field clicked last; -1 before the first click.
  int keyIdx() const { return m_keyIdx; }

  // Refills the fields from Settings_Vars::keyEquiv (the map stays as it is).
  void BuildCurrentEquiv();

private:
  void Layout();
  void CreateControls();
  void Event_Open();

  void keyboard_Paint(QPainter& g);
  void efT_KeyDown(KeyEquivField& field, const QString& key);
  void efT_MouseDown(KeyEquivField& field);
  void efT_MouseEnter(KeyEquivField& field);
  void efT_MouseExit(KeyEquivField& field);
  void ClrClear_Action();

  // Fields and face help tags after an accepted key.
  void UpdKeyEquiv();
  void showField(int index);
  void refuseSpace();

  Canvas* m_keyboard = nullptr;
  QWidget* m_keySelect = nullptr;
  QPushButton* m_clrClear = nullptr;
  std::array<KeyEquivField*, FaceLayout::kKeyCount> m_fields{};

  KeyEquivAssignments m_assignments;
  int m_keyIdx = -1;
};
