#include "Engine/UMG/WidgetLayout.h"

#include <cstddef>
#include <memory>

#include "Engine/Config/AssetPaths.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/ListView.h"

namespace
{
	void VisitUObject(void* Instance, FReflectedFieldVisitor& Visitor)
	{
		static_cast<UObject*>(Instance)->VisitReflectedFields(Visitor);
	}

	// One designer value: the field's name and its JSON value (checked against the field's type).
	// A text may name a string-table entry instead: it stays bound to (table, key).
	struct FFieldValue
	{
		FString Name;
		TSharedPtr<FJsonValue> Value;
		bool bTableText = false;
		FName TableId;
		FString Key;
		// Found once when the layout is read: where the field (and its override flag) sits in an
		// object of Class, and, when the JSON value sets every part of the field, that value
		// converted once (copied into each new widget instead of converted again).
		UClass* Class = nullptr;
		const FTypeInfo* Type = nullptr;
		std::ptrdiff_t Offset = -1;
		std::ptrdiff_t FlagOffset = -1;
		// How the value is written into the field: parts of the field (by their place in it),
		// each either copied from its value converted once or read from its JSON.
		struct FPart
		{
			std::ptrdiff_t Offset = 0;
			const FTypeInfo* Type = nullptr;
			std::shared_ptr<void> Converted;
			TSharedPtr<FJsonValue> Json;
		};
		TArray<FPart> Parts;
	};
}


namespace
{
	struct FNode
	{
		UClass* Type = nullptr;
		// For a nested blueprint: its class (Type is the same class).
		bool bNestedUserWidget = false;
		FName Name;
		TArray<FFieldValue> Fields;
		TArray<FFieldValue> SlotFields;
		TArray<FNode> Children;
	};
}

struct FWidgetLayouts::FLayout
{
	FString BlueprintPath;
	UClass* NativeClass = nullptr;
	TArray<FFieldValue> Properties;
	TArray<TPair<FName, float>> Animations;
	bool bHasRoot = false;
	FNode Root;
};

namespace
{
	struct FEntry
	{
		UClass* Class = nullptr;
		TSharedPtr<FWidgetLayouts::FLayout> Layout;
		FString Error;
		bool bLoading = false;
	};

	struct FRegistry
	{
		TMap<FString, TSharedPtr<FEntry>> ByPath;
		TMap<const UClass*, TSharedPtr<FWidgetLayouts::FLayout>> ByClass;
		// Blueprint classes made so far, by path and native parent: kept across Reset so that a
		// path read again reuses its class.
		TMap<FString, UClass*> BlueprintClasses;
		// The layout files under /Game/UI by asset name (lower case), listed once per content
		// folder, and the layout found for each native class placed by type ("" for none).
		FString NamedLayoutsDir;
		bool bNamedLayoutsListed = false;
		TMap<FString, TArray<FString>> LayoutFilesByName;
		TMap<const UClass*, FString> NamedLayoutOfClass;
		// Class assets read once and found to be no layout (a character's anim instance and the
		// like): the asynchronous loads ask for them again and again.
		TSet<FString> NotLayouts;
	};

	FRegistry& Registry()
	{
		static FRegistry R;
		return R;
	}

	// Two spellings of one blueprint path ("/Game/UI/A.A_C", "WidgetBlueprint'/Game/UI/A.A_C'", "/Game/UI/A.A").
	bool SameAsset(const FString& A, const FString& B)
	{
		FString KeyA = UClass::NormalizeAssetPath(A);
		FString KeyB = UClass::NormalizeAssetPath(B);
		KeyA.RemoveFromEnd("_c");
		KeyB.RemoveFromEnd("_c");
		return KeyA == KeyB;
	}

	// The layout of a native user widget class placed by type: the one layout file under /Game/UI
	// named after the class (UWS_ChattingA -> .../WS_ChattingA.json) whose "Class" is that class.
	// Empty when there is none, when several files share the name, or when the file is of another
	// class (a name alone never gives a widget a stranger's tree).
	FString NamedLayoutPath(const UClass* Native)
	{
		FRegistry& R = Registry();
		const FString ContentDir = FPaths::ProjectContentDir();
		if (!R.bNamedLayoutsListed || R.NamedLayoutsDir != ContentDir)
		{
			R.LayoutFilesByName.Empty();
			R.NamedLayoutOfClass.Empty();
			TArray<FAssetFileInfo> Files;
			FAssetPaths::ListAssets("/Game/UI", ".json", Files, true, nullptr);
			for (const FAssetFileInfo& File : Files)
			{
				R.LayoutFilesByName.FindOrAdd(File.AssetName.ToString().ToLower()).Add(File.ObjectPath + "_C");
			}
			R.NamedLayoutsDir = ContentDir;
			R.bNamedLayoutsListed = true;
		}
		if (const FString* Known = R.NamedLayoutOfClass.Find(Native))
		{
			return *Known;
		}
		FString Found;
		const TArray<FString>* Candidates = R.LayoutFilesByName.Find(Native->GetName().ToLower());
		if (Candidates && Candidates->Num() == 1)
		{
			TSharedPtr<FJsonObject> Json;
			FString Error;
			FString ClassName;
			if (AwObjectAssets::ReadAssetJson((*Candidates)[0], Json, Error) && Json->HasField("Root") &&
				Json->TryGetStringField("Class", ClassName))
			{
				const UClass* Named = UClass::FindClass(ClassName);
				if (!Named && !ClassName.StartsWith("U"))
				{
					Named = UClass::FindClass("U" + ClassName);
				}
				if (Named == Native)
				{
					Found = (*Candidates)[0];
				}
			}
		}
		R.NamedLayoutOfClass.Add(Native, Found);
		return Found;
	}

	// Why a nested layout did not load, for the error of the layout that holds it.
	FString NestedLoadError(const FString& NestedPath)
	{
		const TSharedPtr<FEntry>* Found = Registry().ByPath.Find(UClass::NormalizeAssetPath(NestedPath));
		if (!Found || !*Found)
		{
			return "it did not load";
		}
		if ((*Found)->bLoading)
		{
			return "it holds the layout that holds it (a cycle)";
		}
		return (*Found)->Error.IsEmpty() ? FString("it did not load") : (*Found)->Error;
	}

	// A text given as a string-table entry: {"Table": "MenuStrings", "Key": "Growth"}. The table is
	// its id ("/Game/StringTables/MenuStrings.MenuStrings") or, without a '/', the name of a table
	// under /Game/StringTables. False (with the problem) for any other object.
	bool ReadTableText(const TSharedPtr<FJsonValue>& Value, FName& OutTableId, FString& OutKey, FString& OutProblem)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		FString Table;
		if (!Value || !Value->TryGetObject(Object) || !*Object || (*Object)->Values.Num() != 2 ||
			!(*Object)->HasTypedField<EJson::String>("Table") || !(*Object)->HasTypedField<EJson::String>("Key") ||
			!(*Object)->TryGetStringField("Table", Table) || !(*Object)->TryGetStringField("Key", OutKey) || Table.IsEmpty() ||
			OutKey.IsEmpty())
		{
			OutProblem = "a text is a string or {\"Table\": name, \"Key\": key}";
			return false;
		}
		OutTableId = FName(Table.Contains("/") ? Table : FString::Printf("/Game/StringTables/%s.%s", *Table, *Table));
		return true;
	}

	// Checks a JSON value against a reflected field type without an instance.
	bool CheckValue(const TSharedPtr<FJsonValue>& Value, const FTypeInfo& Type, FString& OutProblem)
	{
		if (Type.Kind == EReflectedKind::Object)
		{
			OutProblem = "an object reference cannot be set from a layout";
			return false;
		}
		void* Scratch = Type.New();
		FJsonReadReport Report;
		const bool bOk = FJsonObjectConverter::JsonToValue(Value, Scratch, Type, &Report) && Report.IsClean();
		Type.Delete(Scratch);
		if (!bOk)
		{
			OutProblem = FString::Printf("expected %s, found %s", Type.TypeName, FJsonValue::GetTypeName(Value ? Value->Type : EJson::None));
		}
		return bOk;
	}

	// Whether a JSON value sets every part of a field of Type, so that the field's value after
	// reading it does not depend on what the field held before.
	bool SetsWholeValue(const TSharedPtr<FJsonValue>& Value, const FTypeInfo& Type)
	{
		switch (Type.Kind)
		{
		case EReflectedKind::Bool:
		case EReflectedKind::Int:
		case EReflectedKind::UInt:
		case EReflectedKind::Float:
		case EReflectedKind::Double:
		case EReflectedKind::String:
		case EReflectedKind::Name:
		case EReflectedKind::Enum:
		// An array is emptied before its elements are read.
		case EReflectedKind::Array:
			return true;
		case EReflectedKind::Struct:
		{
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (!Type.VisitStruct || !Type.New || !Value || !Value->TryGetObject(Object) || !*Object)
			{
				return false;
			}
			struct FEvery final : FReflectedFieldVisitor
			{
				const FJsonObject* Json = nullptr;
				bool bWhole = true;
				void Visit(const char* Name, void*, const FTypeInfo& Member) override
				{
					const TSharedPtr<FJsonValue>* Found = bWhole ? Json->Values.Find(FString(Name)) : nullptr;
					bWhole = Found && SetsWholeValue(*Found, Member);
				}
			} Every;
			Every.Json = Object->get();
			void* Scratch = Type.New();
			Type.VisitStruct(Scratch, Every);
			Type.Delete(Scratch);
			return Every.bWhole;
		}
		default:
			return false;
		}
	}

	// The parts of a field of Type that Value sets, at Offset within the object: a value that sets
	// the whole of a part is converted once; a record's members are planned one by one (members
	// the JSON does not name keep what they hold, as reading the JSON would leave them).
	void PlanParts(const TSharedPtr<FJsonValue>& Value, const FTypeInfo& Type, std::ptrdiff_t Offset, TArray<FFieldValue::FPart>& Out)
	{
		if (Type.New && Type.Delete && Type.Copy && SetsWholeValue(Value, Type))
		{
			void* Converted = Type.New();
			if (FJsonObjectConverter::JsonToValue(Value, Converted, Type))
			{
				Out.Add({Offset, &Type, std::shared_ptr<void>(Converted, Type.Delete), nullptr});
				return;
			}
			Type.Delete(Converted);
		}
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (Type.Kind == EReflectedKind::Struct && Type.VisitStruct && Type.New && Type.Delete && Value && Value->TryGetObject(Object) && *Object)
		{
			struct FMembers final : FReflectedFieldVisitor
			{
				const FJsonObject* Json = nullptr;
				char* Start = nullptr;
				std::ptrdiff_t Offset = 0;
				TArray<FFieldValue::FPart>* Out = nullptr;
				void Visit(const char* Name, void* Field, const FTypeInfo& Member) override
				{
					if (const TSharedPtr<FJsonValue>* Found = Json->Values.Find(FString(Name)))
					{
						PlanParts(*Found, Member, Offset + (static_cast<char*>(Field) - Start), *Out);
					}
				}
			} Members;
			void* Scratch = Type.New();
			Members.Json = Object->get();
			Members.Start = static_cast<char*>(Scratch);
			Members.Offset = Offset;
			Members.Out = &Out;
			Type.VisitStruct(Scratch, Members);
			Type.Delete(Scratch);
			return;
		}
		Out.Add({Offset, &Type, nullptr, Value});
	}

	// Where Field lies in Object, and the place and type of its override flag, kept in Out.
	void RememberPlace(UObject* Defaults, const AwReflection::FFoundField& Field, FFieldValue& Out)
	{
		Out.Class = Defaults->GetClass();
		Out.Type = Field.Type;
		Out.Offset = static_cast<char*>(Field.Ptr) - reinterpret_cast<char*>(Defaults);
		if (!Out.Name.StartsWith("bOverride_"))
		{
			const AwReflection::FFoundField Flag = AwReflection::FindField(Defaults, &VisitUObject, "bOverride_" + Out.Name);
			if (Flag.Type && Flag.Type->Kind == EReflectedKind::Bool)
			{
				Out.FlagOffset = static_cast<char*>(Flag.Ptr) - reinterpret_cast<char*>(Defaults);
			}
		}
		if (!Out.bTableText)
		{
			PlanParts(Out.Value, *Field.Type, 0, Out.Parts);
		}
	}

	// Reads designer values of Fields (skipping the reserved keys) checked against Class.
	bool ReadFields(const FJsonObject& Json, UClass* Class, const TArray<const char*>& Reserved, TArray<FFieldValue>& Out,
		const FString& Where, FString& OutError)
	{
		UObject* Defaults = Class->GetDefaultObject(true);
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Pair : Json.Values)
		{
			bool bReserved = false;
			for (const char* Key : Reserved)
			{
				bReserved |= Pair.Key.Equals(Key, ESearchCase::IgnoreCase);
			}
			if (bReserved)
			{
				continue;
			}
			const AwReflection::FFoundField Field = AwReflection::FindField(Defaults, &VisitUObject, Pair.Key);
			if (!Field.Type)
			{
				OutError = FString::Printf("%s: unknown property '%s' of %s", *Where, *Pair.Key, *Class->GetName());
				return false;
			}
			FString Problem;
			if (Field.Type == &TTypeInfo<FText>::Get() && Pair.Value && Pair.Value->Type == EJson::Object)
			{
				FFieldValue Text{Pair.Key, Pair.Value, true};
				if (!ReadTableText(Pair.Value, Text.TableId, Text.Key, Problem))
				{
					OutError = FString::Printf("%s: property '%s': %s", *Where, *Pair.Key, *Problem);
					return false;
				}
				// A missing entry is the string tables' to fix: the text shows the missing-entry text.
				if (!FStringTableRegistry::Get().FindOrLoadStringTable(Text.TableId) ||
					!FStringTableRegistry::Get().HasEntry(Text.TableId, Text.Key))
				{
					UE_LOG(LogUMG, Warning, "%s: property '%s': string table %s has no entry '%s'", *Where, *Pair.Key,
						*Text.TableId.ToString(), *Text.Key);
				}
				RememberPlace(Defaults, Field, Text);
				Out.Add(MoveTemp(Text));
				continue;
			}
			if (!CheckValue(Pair.Value, *Field.Type, Problem))
			{
				OutError = FString::Printf("%s: property '%s': %s", *Where, *Pair.Key, *Problem);
				return false;
			}
			FFieldValue Value{Pair.Key, Pair.Value};
			RememberPlace(Defaults, Field, Value);
			Out.Add(MoveTemp(Value));
		}
		return true;
	}

	bool ApplyFields(UObject* Object, const TArray<FFieldValue>& Fields)
	{
		for (const FFieldValue& F : Fields)
		{
			// An object of the class the layout was read against has the field where it was found.
			if (F.Class && F.Offset >= 0 && Object->IsA(F.Class))
			{
				char* Base = reinterpret_cast<char*>(Object);
				void* Ptr = Base + F.Offset;
				if (F.bTableText && F.Type == &TTypeInfo<FText>::Get())
				{
					*static_cast<FText*>(Ptr) = FText::FromStringTable(F.TableId, F.Key);
					continue;
				}
				for (const FFieldValue::FPart& Part : F.Parts)
				{
					void* Into = static_cast<char*>(Ptr) + Part.Offset;
					if (Part.Converted)
					{
						Part.Type->Copy(Into, Part.Converted.get());
					}
					// A member that does not read is left as it is (as reading the record would).
					else if (!FJsonObjectConverter::JsonToValue(Part.Json, Into, *Part.Type) && Part.Type == F.Type)
					{
						return false;
					}
				}
				if (F.FlagOffset >= 0)
				{
					*reinterpret_cast<bool*>(Base + F.FlagOffset) = true;
				}
				continue;
			}
			const AwReflection::FFoundField Field = AwReflection::FindField(Object, &VisitUObject, F.Name);
			if (F.bTableText && Field.Type == &TTypeInfo<FText>::Get())
			{
				*static_cast<FText*>(Field.Ptr) = FText::FromStringTable(F.TableId, F.Key);
				continue;
			}
			if (!Field.Type || !FJsonObjectConverter::JsonToValue(F.Value, Field.Ptr, *Field.Type))
			{
				return false;
			}
			// A value that counts only while its override flag is set (a size box's width) sets
			// the flag too, as ticking the value in the designer does.
			const AwReflection::FFoundField Flag = AwReflection::FindField(Object, &VisitUObject, "bOverride_" + F.Name);
			if (Flag.Type && Flag.Type->Kind == EReflectedKind::Bool && !F.Name.StartsWith("bOverride_"))
			{
				*static_cast<bool*>(Flag.Ptr) = true;
			}
		}
		return true;
	}

	struct FParseState
	{
		FString Path;
		TSet<FName> Names;
		int32 Nodes = 0;
		bool bKeep = true;
	};

	bool ParseNode(const TSharedPtr<FJsonValue>& Value, UClass* ParentType, int32 Depth, FParseState& State, FNode& Out, FString& OutError);

	bool ParseChildren(const FJsonObject& Json, FNode& Node, const FString& Where, int32 Depth, FParseState& State, FString& OutError)
	{
		const TSharedPtr<FJsonValue> ChildrenValue = Json.TryGetField("Children");
		if (!ChildrenValue)
		{
			return true;
		}
		const TArray<TSharedPtr<FJsonValue>>* Children = nullptr;
		if (!ChildrenValue->TryGetArray(Children))
		{
			OutError = FString::Printf("%s: \"Children\" must be an array", *Where);
			return false;
		}
		if (Children->Num() == 0)
		{
			return true;
		}
		UPanelWidget* Panel = Node.bNestedUserWidget ? nullptr : Cast<UPanelWidget>(Node.Type->GetDefaultObject(true));
		if (!Panel)
		{
			OutError = FString::Printf("%s: a %s holds no children", *Where, *Node.Type->GetName());
			return false;
		}
		if (Panel->IsA<UListView>())
		{
			OutError = FString::Printf("%s: a %s makes its own entries from its entry class; it holds no children", *Where, *Node.Type->GetName());
			return false;
		}
		if (!Panel->CanHaveMultipleChildren() && Children->Num() > 1)
		{
			OutError = FString::Printf("%s: a %s holds one child, not %d", *Where, *Node.Type->GetName(), Children->Num());
			return false;
		}
		for (const TSharedPtr<FJsonValue>& Child : *Children)
		{
			FNode& ChildNode = Node.Children.AddDefaulted_GetRef();
			if (!ParseNode(Child, Node.Type, Depth + 1, State, ChildNode, OutError))
			{
				return false;
			}
		}
		return true;
	}

	bool ParseNode(const TSharedPtr<FJsonValue>& Value, UClass* ParentType, int32 Depth, FParseState& State, FNode& Out, FString& OutError)
	{
		if (Depth > FWidgetLayouts::MaxDepth)
		{
			OutError = FString::Printf("the tree is deeper than %d", FWidgetLayouts::MaxDepth);
			return false;
		}
		if (++State.Nodes > FWidgetLayouts::MaxNodes)
		{
			OutError = FString::Printf("the tree has more than %d widgets", FWidgetLayouts::MaxNodes);
			return false;
		}
		const TSharedPtr<FJsonObject>* JsonPtr = nullptr;
		if (!Value || !Value->TryGetObject(JsonPtr) || !*JsonPtr)
		{
			OutError = "a widget must be a JSON object";
			return false;
		}
		const FJsonObject& Json = **JsonPtr;
		FString NameText;
		if (Json.HasField("Name") && (!Json.TryGetStringField("Name", NameText) || NameText.IsEmpty() || !Json.HasTypedField<EJson::String>("Name")))
		{
			OutError = "a widget's \"Name\" must be a non-empty string";
			return false;
		}
		FString TypeName;
		FString NestedPath;
		const bool bHasType = Json.HasTypedField<EJson::String>("Type") && Json.TryGetStringField("Type", TypeName);
		const bool bHasPath = Json.HasTypedField<EJson::String>("Path") && Json.TryGetStringField("Path", NestedPath);
		const FString Label = NameText.IsEmpty() ? FString("(unnamed)") : NameText;
		if (bHasType == bHasPath || (Json.HasField("Type") && !bHasType) || (Json.HasField("Path") && !bHasPath))
		{
			OutError = FString::Printf("widget '%s': give either a \"Type\" or a \"Path\" (a string)", *Label);
			return false;
		}
		if (bHasType)
		{
			UClass* Type = UClass::FindClass(TypeName);
			if (!Type && !TypeName.StartsWith("U"))
			{
				Type = UClass::FindClass("U" + TypeName);
			}
			if (!Type || !Type->IsChildOf(UWidget::StaticClass()) || Type->IsAbstract())
			{
				OutError = FString::Printf("widget '%s': unknown widget type '%s'", *Label, *TypeName);
				return false;
			}
			Out.Type = Type;
			Out.bNestedUserWidget = Type->IsChildOf(UUserWidget::StaticClass());
			// A native user widget placed by type gets its own layout, as by its path.
			const FString LayoutPath = Out.bNestedUserWidget && State.bKeep && !Type->HasAnyClassFlags(CLASS_Blueprint)
				? NamedLayoutPath(Type) : FString();
			if (!LayoutPath.IsEmpty())
			{
				if (SameAsset(LayoutPath, State.Path))
				{
					OutError = FString::Printf("widget '%s': the layout nests itself (as %s)", *Label, *TypeName);
					return false;
				}
				UClass* WithLayout = FWidgetLayouts::LoadWidgetClass(LayoutPath);
				if (!WithLayout)
				{
					OutError = FString::Printf("widget '%s': the layout of %s (%s): %s", *Label, *TypeName, *LayoutPath, *NestedLoadError(LayoutPath));
					return false;
				}
				Out.Type = WithLayout;
			}
		}
		else
		{
			FString NestedError;
			if (SameAsset(NestedPath, State.Path))
			{
				OutError = FString::Printf("widget '%s': the layout nests itself", *Label);
				return false;
			}
			UClass* Nested = nullptr;
			if (State.bKeep)
			{
				Nested = FWidgetLayouts::LoadWidgetClass(NestedPath);
				if (!Nested)
				{
					NestedError = NestedLoadError(NestedPath);
				}
			}
			else
			{
				// Checking only (the fuzzer): a nested path is taken as a plain user widget.
				Nested = UUserWidget::StaticClass();
			}
			if (!Nested)
			{
				OutError = FString::Printf("widget '%s': nested %s: %s", *Label, *NestedPath, *NestedError);
				return false;
			}
			Out.Type = Nested;
			Out.bNestedUserWidget = true;
		}
		if (NameText.IsEmpty())
		{
			NameText = FString::Printf("%s_%d", *Out.Type->GetName(), State.Nodes);
		}
		Out.Name = FName(NameText);
		if (State.Names.Contains(Out.Name))
		{
			OutError = FString::Printf("widget '%s': the name is used twice", *NameText);
			return false;
		}
		State.Names.Add(Out.Name);
		const FString Where = FString::Printf("widget '%s'", *NameText);
		if (!ReadFields(Json, Out.Type, {"Type", "Path", "Name", "Children", "Slot"}, Out.Fields, Where, OutError))
		{
			return false;
		}
		if (const TSharedPtr<FJsonValue> SlotValue = Json.TryGetField("Slot"))
		{
			const TSharedPtr<FJsonObject>* SlotJson = nullptr;
			if (!SlotValue->TryGetObject(SlotJson) || !*SlotJson)
			{
				OutError = FString::Printf("%s: \"Slot\" must be an object", *Where);
				return false;
			}
			UPanelWidget* ParentPanel = ParentType ? Cast<UPanelWidget>(ParentType->GetDefaultObject(true)) : nullptr;
			if (!ParentPanel)
			{
				OutError = FString::Printf("%s: has a \"Slot\" but no panel holds it", *Where);
				return false;
			}
			if (!ReadFields(**SlotJson, ParentPanel->GetSlotClass(), {}, Out.SlotFields, Where + " slot", OutError))
			{
				return false;
			}
		}
		return ParseChildren(Json, Out, Where, Depth, State, OutError);
	}

	bool ParseLayout(const FString& BlueprintPath, const FJsonObject& Json, bool bKeep, FWidgetLayouts::FLayout& Out, FString& OutError)
	{
		Out.BlueprintPath = BlueprintPath;
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Pair : Json.Values)
		{
			static const char* const Known[] = {"Class", "Properties", "Animations", "Root"};
			bool bKnown = false;
			for (const char* K : Known)
			{
				bKnown |= Pair.Key.Equals(K, ESearchCase::IgnoreCase);
			}
			if (!bKnown)
			{
				OutError = FString::Printf("unknown field '%s'", *Pair.Key);
				return false;
			}
		}
		FString ClassName;
		if (Json.HasField("Class"))
		{
			if (!Json.HasTypedField<EJson::String>("Class") || !Json.TryGetStringField("Class", ClassName))
			{
				OutError = "\"Class\" must be a string";
				return false;
			}
			UClass* Native = UClass::FindClass(ClassName);
			if (!Native && !ClassName.StartsWith("U"))
			{
				Native = UClass::FindClass("U" + ClassName);
			}
			if (!Native || !Native->IsChildOf(UUserWidget::StaticClass()) || Native->IsAbstract())
			{
				OutError = FString::Printf("unknown user widget class '%s'", *ClassName);
				return false;
			}
			Out.NativeClass = Native;
		}
		else
		{
			UClass* Registered = UClass::FindClassByAssetPath(BlueprintPath);
			while (Registered && Registered->HasAnyClassFlags(CLASS_Blueprint))
			{
				Registered = Registered->GetSuperClass();
			}
			Out.NativeClass = Registered && Registered->IsChildOf(UUserWidget::StaticClass()) ? Registered : UUserWidget::StaticClass();
		}
		if (const TSharedPtr<FJsonValue> Props = Json.TryGetField("Properties"))
		{
			const TSharedPtr<FJsonObject>* PropsJson = nullptr;
			if (!Props->TryGetObject(PropsJson) || !*PropsJson)
			{
				OutError = "\"Properties\" must be an object";
				return false;
			}
			if (!ReadFields(**PropsJson, Out.NativeClass, {}, Out.Properties, "the widget", OutError))
			{
				return false;
			}
		}
		if (const TSharedPtr<FJsonValue> Anims = Json.TryGetField("Animations"))
		{
			const TArray<TSharedPtr<FJsonValue>>* List = nullptr;
			if (!Anims->TryGetArray(List))
			{
				OutError = "\"Animations\" must be an array";
				return false;
			}
			for (const TSharedPtr<FJsonValue>& A : *List)
			{
				const TSharedPtr<FJsonObject>* AJson = nullptr;
				FString Name;
				double Length = 0.0;
				if (!A || !A->TryGetObject(AJson) || !*AJson || !(*AJson)->HasTypedField<EJson::String>("Name") ||
					!(*AJson)->TryGetStringField("Name", Name) || Name.IsEmpty() || (*AJson)->Values.Num() > 2 ||
					((*AJson)->HasField("Length") && (!(*AJson)->HasTypedField<EJson::Number>("Length") || !(*AJson)->TryGetNumberField("Length", Length))) ||
					!(Length >= 0.0 && Length < 1.0e6))
				{
					OutError = "an animation must be {\"Name\": text, \"Length\": seconds (0 or more)}";
					return false;
				}
				for (const TPair<FName, float>& Existing : Out.Animations)
				{
					if (Existing.Key == FName(Name))
					{
						OutError = FString::Printf("animation '%s': the name is used twice", *Name);
						return false;
					}
				}
				Out.Animations.Add(TPair<FName, float>(FName(Name), float(Length)));
			}
		}
		if (const TSharedPtr<FJsonValue> RootValue = Json.TryGetField("Root"))
		{
			FParseState State;
			State.Path = BlueprintPath;
			State.bKeep = bKeep;
			if (!ParseNode(RootValue, nullptr, 1, State, Out.Root, OutError))
			{
				return false;
			}
			Out.bHasRoot = true;
		}
		return true;
	}

	UClass* BlueprintClassFor(const FString& BlueprintPath, UClass* Native)
	{
		FRegistry& R = Registry();
		const FString Key = UClass::NormalizeAssetPath(BlueprintPath) + "|" + Native->GetName();
		if (UClass** Found = R.BlueprintClasses.Find(Key))
		{
			return *Found;
		}
		FAssetPathParts Parts;
		FString ObjectName = "Widget_C";
		if (FAssetPaths::Parse(BlueprintPath, Parts))
		{
			ObjectName = Parts.AssetName + "_C";
		}
		UClass* Class = UClass::CreateBlueprintClass(FName(ObjectName), Native, BlueprintPath, nullptr);
		R.BlueprintClasses.Add(Key, Class);
		return Class;
	}

	// Builds one node's widget (and its subtree) inside Owner; null with the reason.
	UWidget* BuildNode(const FNode& Node, UUserWidget* Owner, FString& OutError)
	{
		UWidget* Widget = nullptr;
		if (Node.bNestedUserWidget)
		{
			UUserWidget* Nested = NewObject<UUserWidget>(Owner, Node.Type, Node.Name);
			Nested->SetOwningPlayer(Owner->GetOwningPlayerController());
			if (!ApplyFields(Nested, Node.Fields))
			{
				OutError = FString::Printf("widget '%s': a designer value does not fit", *Node.Name.ToString());
				return nullptr;
			}
			FString NestedError;
			if (!Nested->Initialize(&NestedError))
			{
				const FString Where = Node.Type->GetAssetPath().IsEmpty() ? Node.Type->GetName() : Node.Type->GetAssetPath();
				OutError = FString::Printf("widget '%s' (%s): %s", *Node.Name.ToString(), *Where, *NestedError);
				return nullptr;
			}
			Widget = Nested;
		}
		else
		{
			Widget = NewObject<UWidget>(Owner, Node.Type, Node.Name);
			if (!ApplyFields(Widget, Node.Fields))
			{
				OutError = FString::Printf("widget '%s': a designer value does not fit", *Node.Name.ToString());
				return nullptr;
			}
		}
		Owner->RegisterNamedWidget(Widget);
		if (!Node.Children.IsEmpty())
		{
			UPanelWidget* Panel = Cast<UPanelWidget>(Widget);
			for (const FNode& ChildNode : Node.Children)
			{
				UWidget* Child = BuildNode(ChildNode, Owner, OutError);
				if (!Child)
				{
					return nullptr;
				}
				UPanelSlot* NewSlot = Panel ? Panel->AddChild(Child) : nullptr;
				if (!NewSlot || !ApplyFields(NewSlot, ChildNode.SlotFields))
				{
					OutError = FString::Printf("widget '%s': cannot be placed in '%s'", *ChildNode.Name.ToString(), *Node.Name.ToString());
					return nullptr;
				}
			}
		}
		return Widget;
	}

	// How deep nested user widgets are being built now (a guard against chains of nesting).
	int32 GBuildDepth = 0;
}

UClass* FWidgetLayouts::LoadWidgetClass(const FString& BlueprintPath)
{
	FRegistry& R = Registry();
	const FString Key = UClass::NormalizeAssetPath(BlueprintPath);
	if (const TSharedPtr<FEntry>* Found = R.ByPath.Find(Key))
	{
		const FEntry& E = **Found;
		if (E.bLoading)
		{
			// A cycle: the layout that holds this one reports it.
			return nullptr;
		}
		if (!E.Class)
		{
			UE_LOG(LogUMG, Error, "%s: %s", *BlueprintPath, *E.Error);
		}
		return E.Class;
	}
	TSharedPtr<FEntry> Entry = MakeShared<FEntry>();
	R.ByPath.Add(Key, Entry);
	FString Filename;
	FString ResolveError;
	if (FAssetPaths::ResolveFile(BlueprintPath, ".json", Filename, &ResolveError))
	{
		Entry->bLoading = true;
		TSharedPtr<FJsonObject> Json;
		FString Error;
		TSharedPtr<FLayout> Layout = MakeShared<FLayout>();
		if (!AwObjectAssets::ReadAssetJson(BlueprintPath, Json, Error) || !ParseLayout(BlueprintPath, *Json, true, *Layout, Error))
		{
			Entry->Error = Error;
		}
		else
		{
			Entry->Class = BlueprintClassFor(BlueprintPath, Layout->NativeClass);
			Entry->Layout = Layout;
			R.ByClass.Add(Entry->Class, Layout);
		}
		Entry->bLoading = false;
	}
	else if (UClass* Registered = UClass::FindClassByAssetPath(BlueprintPath))
	{
		if (Registered->IsChildOf(UUserWidget::StaticClass()))
		{
			Entry->Class = Registered;
		}
		else
		{
			Entry->Error = FString::Printf("%s is not a user widget class", *Registered->GetName());
		}
	}
	else
	{
		Entry->Error = FString::Printf("no widget layout or class (%s)", *ResolveError);
	}
	if (!Entry->Class)
	{
		UE_LOG(LogUMG, Error, "%s: %s", *BlueprintPath, *Entry->Error);
	}
	return Entry->Class;
}

UClass* FWidgetLayouts::LoadLayoutClass(const FString& BlueprintPath)
{
	const FString Normalized = UClass::NormalizeAssetPath(BlueprintPath);
	if (const TSharedPtr<FEntry>* Found = Registry().ByPath.Find(Normalized))
	{
		return (*Found)->Layout ? (*Found)->Class : nullptr;
	}
	if (Registry().NotLayouts.Contains(Normalized))
	{
		return nullptr;
	}
	FString Filename;
	if (!FAssetPaths::ResolveFile(BlueprintPath, ".json", Filename, nullptr))
	{
		return nullptr;
	}
	// A layout has a root; a class asset names its parent class instead.
	TSharedPtr<FJsonObject> Json;
	FString Error;
	if (!AwObjectAssets::ReadAssetJson(BlueprintPath, Json, Error))
	{
		return nullptr;
	}
	if (!Json->HasField("Root"))
	{
		Registry().NotLayouts.Add(Normalized);
		return nullptr;
	}
	return LoadWidgetClass(BlueprintPath);
}

const FWidgetLayouts::FLayout* FWidgetLayouts::FindLayoutOfClass(const UClass* Class)
{
	for (const UClass* C = Class; C; C = C->GetSuperClass())
	{
		if (const TSharedPtr<FLayout>* Found = Registry().ByClass.Find(C))
		{
			return Found->get();
		}
		if (!C->HasAnyClassFlags(CLASS_Blueprint))
		{
			break;
		}
	}
	return nullptr;
}

void FWidgetLayouts::Reset()
{
	Registry().ByPath.Empty();
	Registry().ByClass.Empty();
	Registry().bNamedLayoutsListed = false;
	Registry().LayoutFilesByName.Empty();
	Registry().NamedLayoutOfClass.Empty();
	Registry().NotLayouts.Empty();
}

UClass* FWidgetLayouts::ParseLayoutText(const FString& BlueprintPath, const FString& Text, bool bKeep, FString& OutError)
{
	TSharedPtr<FJsonObject> Json;
	FString ParseError;
	if (!FJsonSerializer::DeserializeObject(Text, Json, &ParseError) || !Json)
	{
		OutError = FString::Printf("not a JSON object (%s)", *ParseError);
		return nullptr;
	}
	TSharedPtr<FLayout> Layout = MakeShared<FLayout>();
	if (!ParseLayout(BlueprintPath, *Json, bKeep, *Layout, OutError) || !bKeep)
	{
		return nullptr;
	}
	FRegistry& R = Registry();
	TSharedPtr<FEntry> Entry = MakeShared<FEntry>();
	Entry->Class = BlueprintClassFor(BlueprintPath, Layout->NativeClass);
	Entry->Layout = Layout;
	R.ByPath.Add(UClass::NormalizeAssetPath(BlueprintPath), Entry);
	R.ByClass.Add(Entry->Class, Layout);
	return Entry->Class;
}

bool FWidgetLayouts::BuildTree(UUserWidget* Widget, FString& OutError)
{
	if (GBuildDepth >= MaxDepth)
	{
		OutError = FString::Printf("user widgets nested deeper than %d", MaxDepth);
		return false;
	}
	struct FDepthGuard
	{
		FDepthGuard() { ++GBuildDepth; }
		~FDepthGuard() { --GBuildDepth; }
	} Guard;

	if (const FLayout* Layout = FindLayoutOfClass(Widget->GetClass()))
	{
		for (const TPair<FName, float>& Anim : Layout->Animations)
		{
			UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(Widget, Anim.Key);
			Animation->SetLength(Anim.Value);
			Widget->AddAnimation(Animation);
		}
		if (!ApplyFields(Widget, Layout->Properties))
		{
			OutError = "a designer value of the widget does not fit";
			return false;
		}
		if (Layout->bHasRoot)
		{
			UWidget* Root = BuildNode(Layout->Root, Widget, OutError);
			if (!Root)
			{
				return false;
			}
			Widget->SetRootWidget(Root);
		}
		return true;
	}

	// The flat tree of the class's bindings.
	FWidgetBindings Declared;
	Widget->DeclareBindings(Declared);
	const TArray<FWidgetBindings::FEntry>& Entries = Declared.GetEntries();
	if (Entries.IsEmpty())
	{
		return true;
	}
	UOverlay* Root = NewObject<UOverlay>(Widget, FName("RootWidget"));
	Widget->SetRootWidget(Root);
	for (const FWidgetBindings::FEntry& E : Entries)
	{
		if (!E.bRequired)
		{
			continue;
		}
		if (E.bAnimation)
		{
			Widget->AddAnimation(NewObject<UWidgetAnimation>(Widget, E.Name));
			continue;
		}
		if (E.Type->IsAbstract())
		{
			OutError = FString::Printf("child '%s': %s is abstract and no layout gives it", *E.Name.ToString(), *E.Type->GetName());
			return false;
		}
		FNode Node;
		Node.Type = E.Type;
		Node.Name = E.Name;
		Node.bNestedUserWidget = E.Type->IsChildOf(UUserWidget::StaticClass());
		UWidget* Child = BuildNode(Node, Widget, OutError);
		if (!Child)
		{
			return false;
		}
		Root->AddChild(Child);
	}
	return true;
}
