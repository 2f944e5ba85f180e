// The JSON module in one include: values, objects, reader, writer and serializer.
#pragma once

#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"
#include "Engine/Json/JsonWriter.h"
