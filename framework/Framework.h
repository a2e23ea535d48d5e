// The window framework: windows, dialogs, contained windows, message maps, the module and the splitter.
#pragma once

#include "framework/ContainedWindow.h"
#include "framework/DialogImpl.h"
#include "framework/MessageMap.h"
#include "framework/Module.h"
#include "framework/Splitter.h"
#include "framework/Window.h"
#include "framework/WindowImpl.h"
