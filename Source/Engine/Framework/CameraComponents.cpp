// The camera components register by name wherever their header is included; this unit keeps them
// in the framework's library.
#include "Engine/Framework/CameraComponents.h"
