#include "Ashenwarden/Service/ChattingMgr.h"

TWeakObjectPtr<UChattingMgr> UChattingMgr::_Instance;
