// resgen: writes the face's 32 pictures and 8 sounds into a folder.
#include "face/resource_names.h"
#include "frame_art.h"
#include "glyph_art.h"
#include "keyboard_art.h"
#include "png_file.h"
#include "sound_synth.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// For example, "KxDxG" gives the delDigit legends with the g highlight, and "KxCxN" gives the
// other legend set with no highlight.
QImage keyboardPicture(std::string_view name) {
  // "KxCxN": C or D for the CLx legend set, N, F or G for the highlight.
  const bool delDigit = name[2] == 'D';
  const auto highlight = name[4] == 'F'   ? KeyboardArt::Highlight::F
                         : name[4] == 'G' ? KeyboardArt::Highlight::G
                                          : KeyboardArt::Highlight::None;
  return KeyboardArt::Draw(delDigit, highlight);
}

QImage picture(std::string_view name) {
  if (name.starts_with("Kx"))
    return keyboardPicture(name);
  if (name == "DspFrm")
    return FrameArt::DisplayFrame();
  if (name == "Undo")
    return FrameArt::UndoIndicator();
  if (name.starts_with("bu"))
    return FrameArt::ToolButton(name == "buGreen");
  // Every name not matched above falls through to GlyphArt. An unknown name therefore comes back
  // as a null image, which writeAll reports.
  return GlyphArt::Draw(name);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // An empty byte array counts as failure. This catches a PNG that failed to compress and a sound
  // with no recipe.
  return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeAll(const QDir& dir) {
  for (const auto& file : ResourceNames::kPictures) {
    const QString name = QString::fromLatin1(file.name.data(), static_cast<qsizetype>(file.name.size()));
    const QImage image = picture(file.name);
    // A width of 0 in the table skips the size check.
    const bool sizeOk = file.width == 0 || image.size() == QSize(file.width, file.height);
    if (image.isNull() || !sizeOk || !writeFile(dir.filePath(name + ".png"), PngFile::Encode(image))) {
      std::fprintf(stderr, "resgen: cannot make %s.png\n", qPrintable(name));
      return false;
    }
  }
  for (const auto name : ResourceNames::kSounds) {
    const QString path = dir.filePath(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + ".wav");
    if (!writeFile(path, SoundSynth::Wav(name))) {
      std::fprintf(stderr, "resgen: cannot make %s.wav\n", name.data());
      return false;
    }
  }
  // The stamp is an empty file made last, so it exists only once every picture and sound has been
  // written.
  QFile stamp(dir.filePath(QStringLiteral("resources.stamp")));
  return stamp.open(QIODevice::WriteOnly);
}

} // namespace

int main(int argc, char** argv) {
  // The application object has to exist before QPainter draws text with fonts.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: resgen FOLDER\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  // mkpath(".") creates the folder and any missing parents.
  if (!dir.mkpath(QStringLiteral(".")))
    return 1;
  return writeAll(dir) ? 0 : 1;
}
