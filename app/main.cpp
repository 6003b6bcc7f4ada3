#include <QApplication>

void orvixInitResources();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    orvixInitResources();
    return 0;
}
