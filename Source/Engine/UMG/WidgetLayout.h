// Widget layouts: how a blueprint path becomes a widget class and a tree.
//
// A class is found by its whole blueprint path, wrapped ("WidgetBlueprint'/Game/UI/X/WL_A.WL_A_C'")
// or bare ("/Game/UI/X/WL_A.WL_A_C"); two assets of the same name in different folders are two
// classes. The layout file lies at the asset's place under the content folder
// (Content/UI/X/WL_A.json) and is read once per path:
//
//     { "Class": "CommonMsgBox",                      // the native user widget class
//       "Properties": { "ButtonName": "OK" },         // designer values of the user widget
//       "Animations": [ { "Name": "FadeIn", "Length": 0.5 } ],
//       "Root": { "Type": "CanvasPanel", "Name": "Root", "Children": [
//           { "Type": "TextBlock", "Name": "txt_Title", "Text": "Hello", "Visibility": "SelfHitTestInvisible",
//             "Slot": { "Position": { "X": 10, "Y": 20 }, "Size": { "X": 200, "Y": 40 } } },
//           { "Path": "/Game/UI/Common/WS_Icon.WS_Icon_C", "Name": "ws_Icon" } ] } }
//
// A node names a widget type ("Type", an engine widget or native user widget class) or a nested
// blueprint ("Path"); every other member is a designer field of that widget, set by its reflected
// name. Without a file, a class registered for the path (UClass::RegisterAssetPath) gets a flat
// tree: a root overlay holding every required bound child under its name and type, and its
// required animations (of length 0).
//
// A native user widget class placed by "Type" gets its own layout as if placed by path: the one
// layout file under /Game/UI named after the class ("Type": "WS_ChattingA" takes
// .../WS_ChattingA.json) whose "Class" is that class. A class without such a file keeps the flat
// tree of its bindings; a file of that name but of another class is not its layout.
//
// A text field holds a literal string or names a string-table entry, which it stays bound to: it
// shows the entry in the current culture and follows a culture change.
//     "Text": "Hello"                                         // literal, in every culture
//     "Text": { "Table": "MenuStrings", "Key": "MainMenu_Bag" }  // /Game/StringTables/MenuStrings
//     "Text": { "Table": "/Game/StringTables/MenuStrings.MenuStrings", "Key": "MainMenu_Bag" }
// An entry the tables lack is a warning and shows the missing-entry text; an object of another
// form is an error.
//
// A layout that is not JSON, names an unknown type, class or field, mistypes a value, repeats a
// name, nests itself (directly, by type, or through other layouts), is deeper than MaxDepth or
// larger than MaxNodes, or lacks or mistypes a required bound child makes the creation fail: null
// and an error naming the blueprint path and the child or field.
#pragma once

#include "Engine/UMG/UserWidget.h"

class FJsonObject;
class FJsonValue;

class FWidgetLayouts
{
public:
	static constexpr int32 MaxDepth = 32;
	static constexpr int32 MaxNodes = 4096;

	// The user widget class of a blueprint path: from its layout file, or the class registered for
	// the path. Null (with one error) when there is neither or the file does not fit.
	static UClass* LoadWidgetClass(const FString& BlueprintPath);
	// The same, but only where the path has a layout file (a class asset of another kind, or a path
	// without a file, gives null and no error): how a class loaded by path gets its layout.
	static UClass* LoadLayoutClass(const FString& BlueprintPath);
	// The layout (parsed once) of a class; null for classes without a layout file.
	struct FLayout;
	static const FLayout* FindLayoutOfClass(const UClass* Class);
	// Forgets every parsed layout (tests that change the content).
	static void Reset();

	// Builds the tree of a new user widget: from its class's layout or the flat form of its bindings.
	// False with the reason; the caller reports it.
	static bool BuildTree(UUserWidget* Widget, FString& OutError);

	// Reads a layout text as the file of BlueprintPath would be (for the fuzzer and tests). With
	// bKeep the layout becomes the path's, replacing what was read before, and its class is
	// returned; without, the text is only checked (nested paths are taken as plain user widgets)
	// and the answer is null either way.
	static UClass* ParseLayoutText(const FString& BlueprintPath, const FString& Text, bool bKeep, FString& OutError);
};
