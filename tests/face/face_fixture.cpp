/*
 * Prepares the single face shared by the ui tests. It resets the engine, points resources at the
 * build's pictures, sets the scale, sizes the face as the main window would, lays it out and
 * refreshes the display.
 */
#include "face/face_fixture.h"

#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/resources.h"
#include "support/key_press.h"

#include <algorithm>

QString BuiltResourceFolder() { return QStringLiteral(LUMARINE_RESOURCE_DIR); }

CalcContainer& PrepareFace(double scale) {
  ResetEngine();
  Resources::SetResourceFolder(BuiltResourceFolder());
  Global_Variables::scrScale = scale;
  CalcContainer& face = *CalcContainer::getInstance();
  // The main window's sizing of the face.
  face.setGeometry(0, 0, static_cast<int>(std::max(600.0, 2400 * scale)),
                   static_cast<int>(std::max(340.0, 1400 * scale)));
  face.UpdateLayout();
  face.UpdateDisplay();
  return face;
}

QImage RenderFace(CalcContainer& face) { return face.grab().toImage(); }
