// Builds the manual's PDF from its Markdown text: manual_pdf MANUAL.md OUT.pdf
// The PDF is written to a temporary file beside OUT.pdf and renamed over it.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <cstdio>

// The pictures are shown as wide as the text at most, with two pixels to each of the text's
// units, so that they print sharply and keep the file small.
void FitPictures(QTextDocument& document) {
  // The text is 5.3 inches wide: the Letter page less its margins and the 2 cm more that a
  // printed document keeps inside them; 96 units to the inch.
  constexpr int kTextWidth = 500;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextImageFormat picture = it.fragment().charFormat().toImageFormat();
      if (!picture.isValid()) continue;
      QImage image =
          document.resource(QTextDocument::ImageResource, picture.name()).value<QImage>();
      if (image.isNull()) continue;
      if (image.width() > 2 * kTextWidth) {
        image = image.scaledToWidth(2 * kTextWidth, Qt::SmoothTransformation);
      }
      image.setDevicePixelRatio(std::max(2.0, image.width() / double(kTextWidth)));
      document.addResource(QTextDocument::ImageResource, QUrl(picture.name()), image);
    }
  }
}

int main(int argc, char** argv) {
  // Fonts need a platform, windows do not: the build machine may have no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: manual_pdf MANUAL.md OUT.pdf\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "manual_pdf: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString markdown = QString::fromUtf8(in.readAll());
  const QString out = QString::fromLocal8Bit(argv[2]);
  const QString temp = out + ".part";
  {
    QPdfWriter writer(temp);
    writer.setTitle("Vantrell Roth IRA Calculator - Manual");
    writer.setCreator("Vantrell");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    QTextDocument document;
    document.setDefaultFont(QFont("Liberation Serif", 11));
    // Pictures are named relative to the manual's folder.
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(in).absolutePath() + "/"));
    document.setMarkdown(markdown);
    FitPictures(document);
    document.print(&writer);
  }
  QFile::remove(out);
  if (QFileInfo(temp).size() == 0 || !QFile::rename(temp, out)) {
    QFile::remove(temp);
    std::fprintf(stderr, "manual_pdf: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
