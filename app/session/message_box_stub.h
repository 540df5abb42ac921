#pragma once
// The recorded calls now live with the message box itself.
#include "app/session/message_box.h"
