// Standard output and error always lead somewhere here: nothing to connect.
#include "app/parent_console.h"

namespace app {

void useParentConsole() {}

}  // namespace app
