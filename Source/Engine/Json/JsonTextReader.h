// The JSON text reader behind FJsonSerializer, and the library reader it must agree with.
//
// ReadJsonText builds the engine's values from simdjson's on-demand walk over the text. It reads
// strict JSON (RFC 8259) with the rules the serializer documents: an optional UTF-8 byte order
// mark, well-formed UTF-8 only, nesting up to FJsonSerializer::MaxDepth, numbers beyond the
// double range refused, whole numbers that a double cannot hold exactly kept as their digits, a
// field name given twice keeping its first place and taking the later value, nothing but blanks
// after the document.
//
// ReadJsonTextWithLibrary gives the same results through nlohmann-json's parser, several times
// slower; both feed the same value builder, and tests and the fuzz targets hold the two readers
// against each other.
#pragma once

#include <string_view>

#include "Engine/Json/JsonValue.h"

namespace AwJson
{
	// True and the document's value; false, a null value and the reason otherwise.
	bool ReadJsonText(std::string_view Text, TSharedPtr<FJsonValue>& OutValue, FString* OutError);
	bool ReadJsonTextWithLibrary(std::string_view Text, TSharedPtr<FJsonValue>& OutValue, FString* OutError);
}
