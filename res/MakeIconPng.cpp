// Writes the program icon as a PNG for the desktop's icon theme, so that the
// XPM in this folder stays the one source of the picture.

#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-icon-png INPUT.xpm OUTPUT.png\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "make-icon-png: cannot convert %s\n", argv[1]);
        return 1;
    }
    return 0;
}
