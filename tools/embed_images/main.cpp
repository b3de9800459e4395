// velora-embed-images FOLDER OUTPUT
// Renders the drawings that FOLDER/sizes.txt lists as "name@2x.png WIDTH HEIGHT", and writes them as C++ initialisers:
// {"name@2x.png", "Base64 text"},

#include <fstream>
#include <iostream>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

/// Empty on failure.
QByteArray render(const QString& folder, const QString& name, const QSize& size) {
  QSvgRenderer drawing(folder + '/' + name.section(QRegularExpression("[@.]"), 0, 0) + ".svg");
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, which would show wherever the drawing paints nothing.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is saved.
    QPainter painter(&image);
    drawing.render(&painter);
  }
  QBuffer file;
  return drawing.isValid() && image.save(&file, qPrintable(name.section('.', -1))) ? file.data() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: velora-embed-images FOLDER OUTPUT\n";
    return 2;
  }
  std::ifstream sizes(std::string(argv[1]) + "/sizes.txt");
  std::ofstream output(argv[2]);
  std::string name;
  QSize size;
  while (sizes >> name >> size.rwidth() >> size.rheight()) {
    const QByteArray bytes = render(argv[1], QString::fromStdString(name), size);
    if (bytes.isEmpty()) {
      std::cerr << "velora-embed-images: cannot render " << name << '\n';
      return 1;
    }
    output << "{\"" << name << "\", \"" << bytes.toBase64().constData() << "\"},\n";
  }
  // The loop also stops at an entry that cannot be read. A height of "x", or a missing list,
  // leaves the end-of-file flag unset, and so gives 1.
  return sizes.eof() && output.flush() ? 0 : 1;
}
