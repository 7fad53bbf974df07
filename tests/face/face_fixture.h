#pragma once

#include <QImage>
#include <QString>

class CalcContainer;

// Shared by the ui tests, facepic and the benchmark.

// The folder the build draws the pictures into.
QString BuiltResourceFolder();

// A factory engine and the one face, laid out at a scale with the pictures
// of the build, its display refreshed.
CalcContainer& PrepareFace(double scale);

// The face as it would appear on screen.
QImage RenderFace(CalcContainer& face);
