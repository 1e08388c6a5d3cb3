// Creates the windows and connects the main window's commands to the dialogs.
#include "app/program.h"

#include "app/endpoints.h"
#include "app/message_box_notices.h"

namespace app {

Program::Program() : Program(networkModuleEndpoint(), networkCheckerEndpoint()) {
    useThisComputersInterfaces(exchange);
}

Program::Program(std::unique_ptr<comm::Endpoint> moduleEndpoint, std::unique_ptr<comm::Endpoint> checkerEndpoint,
                 int timeoutMs)
    : exchange(std::move(moduleEndpoint), std::move(checkerEndpoint), timeoutMs), details(exchange), form1(exchange),
      commands(exchange), form2(form1, commands), form3(form1, commands), form5(form1, commands) {
    using mainwindow::TForm1;
    exchange.setNotices(&messageBoxNotices());
    form1.setDeviceDetails(&details);
    QObject::connect(&form1, &TForm1::listDoubleClicked, &form2, &dialogs::TForm2::lvIPDblClick);
    QObject::connect(&form1, &TForm1::setRequested, &form2, &dialogs::TForm2::bUstawClick);
    QObject::connect(&form1, &TForm1::setAllRequested, &form2, &dialogs::TForm2::bUstawWszClick);
    QObject::connect(&form1, &TForm1::changeIPRequested, &form3, &dialogs::TForm3::lbIPClick);
    QObject::connect(&form1, &TForm1::autoIPRequested, &form5, &dialogs::TForm5::Button2Click);
}

}  // namespace app
