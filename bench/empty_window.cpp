// The start-up floor of any Qt Widgets program here, for benchmark 5: an almost empty window
// (one labelled button) that, in its first event-loop turn after being shown, sends the same
// one-byte broadcast the program's first discovery sends, and ends. Run only in the test network.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(513, 281);
    QPushButton button(QStringLiteral("&Refresh"), &window);
    button.setGeometry(397, 24, 97, 33);
    window.show();
    QTimer::singleShot(0, &app, [] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(65535);
        to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
        ::sendto(fd, "X", 1, 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
        ::close(fd);
        QApplication::quit();
    });
    return app.exec();
}
