#include "platform/services/WindowVisibility.h"
