/*
 * Exercises the object system: class lookup, ownership through outers, destruction, reflected
 * fields, enum names, and object naming and renaming. Small classes and records publish fields
 * through the reflection macros, and the tests read them back through visitors and type
 * descriptors. Destruction has two steps that the tests observe apart: MarkAsGarbage makes an
 * object and its inners invalid at once, and CollectGarbage frees them later. The fixture shuts
 * the object system down after each test.
 */
#include <gtest/gtest.h>

#include "Engine/Object/Object.h"

namespace
{
	// The values are 0, 1, 10, 11 and 16: After follows Jump, and Last is computed from After.
	AW_ENUM(ETestKind, uint8, None, First, Jump = 10, After, Last = After + 5);

	struct FTestInner
	{
		int32 Count = 0;
		FString Label;
		AW_REFLECT(Count, Label)
	};

	// Mixes scalars, a name, an enum, containers and a nested struct so that a visit meets many
	// reflected kinds. A field has to be listed in AW_REFLECT to be visited.
	struct FTestRecord
	{
		int32 Level = 1;
		int8 Small = 0;
		float Rate = 0.5f;
		bool bFlag = false;
		FName Tag;
		ETestKind Kind = ETestKind::None;
		TArray<int32> Values;
		TMap<int32, FTestInner> ByID;
		TSet<FString> Names;
		FTestInner Inner;
		AW_REFLECT(Level, Small, Rate, bFlag, Tag, Kind, Values, ByID, Names, Inner)
	};

	class UTestThing : public UObject
	{
		AW_CLASS(UTestThing, UObject)
	public:
		int32 Health = 100;
		TObjectPtr<UObject> Friend;
		// Points at a flag owned by the test, which must still exist when BeginDestroy runs. Null
		// means that nobody is watching.
		bool* DestroyedFlag = nullptr;
		// Friend and DestroyedFlag are left out, so a visit of a UTestThing reports Health alone.
		AW_REFLECT(Health)
		void BeginDestroy() override
		{
			if (DestroyedFlag)
			{
				*DestroyedFlag = true;
			}
		}
	};

	class UTestChild : public UTestThing
	{
		AW_CLASS(UTestChild, UTestThing)
	public:
		FString Title = "Child";
		// Naming the parent brings in its fields ahead of the child's own: a visit gives Health,
		// then Title.
		AW_REFLECT_DERIVED(UTestThing, Title)
	};

	class UTestAbstract : public UObject
	{
		AW_CLASS(UTestAbstract, UObject)
	public:
		// Keeps the class from being instantiated. Its UClass reports itself as abstract, and
		// NewObject returns null for it.
		virtual void Pure() = 0;
	};

	class ObjectTest : public ::testing::Test
	{
	protected:
		void TearDown() override { FObjectSystem::Shutdown(); }
	};
}

TEST_F(ObjectTest, ClassesKnowTheirNamesParentsAndDefaults)
{
	EXPECT_TRUE(UTestChild::StaticClass()->IsChildOf(UTestThing::StaticClass()));
	EXPECT_FALSE(UTestThing::StaticClass()->IsChildOf(UTestChild::StaticClass()));
	// The class name drops the leading U, while FindClass accepts the name with or without it.
	EXPECT_TRUE(UTestChild::StaticClass()->GetName().Equals("TestChild"));
	EXPECT_EQ(UClass::FindClass("UTestChild"), UTestChild::StaticClass());
	EXPECT_EQ(UClass::FindClass("TestChild"), UTestChild::StaticClass());
	EXPECT_TRUE(UTestAbstract::StaticClass()->IsAbstract());
	EXPECT_EQ(NewObject<UObject>(nullptr, UTestAbstract::StaticClass()), nullptr);
	UTestThing* Default = GetMutableDefault<UTestThing>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));

	UClass::RegisterAssetPath("/Game/Test/BP_Thing.BP_Thing_C", UTestThing::StaticClass());
	// The lookup ignores case and sees through the Class'...' wrapper; the next check leaves out
	// the _C ending and still finds the class.
	EXPECT_EQ(UClass::FindClassByAssetPath("Class'/game/test/bp_thing.bp_thing_c'"), UTestThing::StaticClass());
	EXPECT_EQ(UClass::FindClassByAssetPath("/Game/Test/BP_Thing.BP_Thing"), UTestThing::StaticClass());

	// Makes a class at run time on top of UTestChild. Its instances are UTestChild objects in C++,
	// and the callback changes their Health from 100 to 500.
	UClass* Blueprint = UClass::CreateBlueprintClass(FName("BP_Strong"), UTestChild::StaticClass(), "/Game/Test/BP_Strong.BP_Strong_C",
		[](UObject* O) { static_cast<UTestThing*>(O)->Health = 500; });
	UTestThing* Strong = NewObject<UTestThing>(nullptr, Blueprint);
	ASSERT_NE(Strong, nullptr);
	EXPECT_EQ(Strong->Health, 500);
	EXPECT_EQ(Strong->GetClass(), Blueprint);
	EXPECT_NE(Cast<UTestChild>(Strong), nullptr);
}

TEST_F(ObjectTest, DestroyInvalidatesAtOnceAndFreesInnersAtEndOfFrame)
{
	UTestThing* Parent = NewObject<UTestThing>();
	// Passing Parent makes it the outer, which ties the child's life to it.
	UTestChild* Child = NewObject<UTestChild>(Parent);
	bool bChildFreed = false;
	Child->DestroyedFlag = &bChildFreed;
	EXPECT_EQ(Child->GetOuter(), Parent);
	EXPECT_EQ(Child->GetTypedOuter<UTestThing>(), Parent);
	TWeakObjectPtr<UTestChild> Weak(Child);
	UTestThing* Other = NewObject<UTestThing>();
	Other->Friend = Child;
	// Compares with plain and const pointers (and the list search that uses it) without ambiguity.
	UObject* ChildObject = Child;
	const UObject* ConstChild = Child;
	EXPECT_TRUE(Other->Friend == ChildObject);
	EXPECT_TRUE(Other->Friend == ConstChild);
	EXPECT_TRUE(TArray<TObjectPtr<UObject>>{Other->Friend}.Contains(ChildObject));

	EXPECT_TRUE(Weak.IsValid());
	// Only Parent is marked, yet Child becomes invalid with it, and the weak pointer and Friend
	// stop resolving.
	Parent->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Parent));
	EXPECT_FALSE(IsValid(Child));
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Other->Friend.Get(), nullptr);
	// BeginDestroy has not run yet. After the collection below, Parent and Child are dangling
	// pointers, so the test reads its own flag instead.
	EXPECT_FALSE(bChildFreed);
	FObjectSystem::CollectGarbage();
	EXPECT_TRUE(bChildFreed);
	// A new object may take the freed slot; the old weak handle still fails.
	UTestChild* Reused = NewObject<UTestChild>();
	EXPECT_NE(Weak.Get(), Reused);
	EXPECT_EQ(Weak.Get(), nullptr);
}

TEST_F(ObjectTest, ReflectedFieldsAreVisitedByName)
{
	UTestChild* Child = NewObject<UTestChild>();
	TArray<FString> Names;
	AwReflection::ForEachField(*Child, [&](const char* Name, void*, const FTypeInfo&) { Names.Add(Name); });
	EXPECT_EQ(Names, (TArray<FString>{"Health", "Title"}));

	FTestRecord Record;
	Record.ByID.Add(3, FTestInner{7, "x"});
	TMap<FString, EReflectedKind> Kinds;
	AwReflection::ForEachField(Record, [&](const char* Name, void* Ptr, const FTypeInfo& Type) { Kinds.Add(Name, Type.Kind); });
	EXPECT_EQ(Kinds.FindRef("Small"), EReflectedKind::Int);
	EXPECT_EQ(Kinds.FindRef("Kind"), EReflectedKind::Enum);
	EXPECT_EQ(Kinds.FindRef("Values"), EReflectedKind::Array);
	EXPECT_EQ(Kinds.FindRef("ByID"), EReflectedKind::Map);
	EXPECT_EQ(Kinds.FindRef("Names"), EReflectedKind::Set);
	EXPECT_EQ(Kinds.FindRef("Inner"), EReflectedKind::Struct);
	EXPECT_EQ(Kinds.FindRef("Tag"), EReflectedKind::Name);

	// Setting an out-of-range value clamps to the field's width.
	const FTypeInfo& SmallType = TTypeInfo<int8>::Get();
	// 1000 does not fit in an int8. It is stored as the maximum, 127, where plain truncation would
	// give -24.
	SmallType.SetInt(&Record.Small, 1000);
	EXPECT_EQ(Record.Small, 127);
}

TEST_F(ObjectTest, FieldsAreFoundByNameIgnoringCase)
{
	UTestChild* Child = NewObject<UTestChild>();
	// FindField works on an untyped instance, so this callback turns the pointer back into a
	// UObject and lets the object list its fields.
	const auto Visit = [](void* Instance, FReflectedFieldVisitor& Visitor) { static_cast<UObject*>(Instance)->VisitReflectedFields(Visitor); };
	struct FCase
	{
		const char* Name;
		void* Expected;
	};
	// The child's own field, its parent's, another spelling, and names that are no field.
	const FCase Cases[] = {
		{"Title", &Child->Title},
		{"health", &Child->Health},
		{"HEALTH", &Child->Health},
		{"Healt", nullptr},
		{"Health ", nullptr},
		{"", nullptr},
	};
	for (const FCase& Case : Cases)
	{
		// A match must be whole: a missing letter, a trailing space or an empty name finds no
		// field, and then both Ptr and Type are null.
		const AwReflection::FFoundField Found = AwReflection::FindField(Child, Visit, FString(Case.Name));
		EXPECT_EQ(Found.Ptr, Case.Expected) << Case.Name;
		EXPECT_EQ(Found.Type != nullptr, Case.Expected != nullptr) << Case.Name;
	}
	// Compares addresses, so it relies on one shared descriptor for the type.
	EXPECT_EQ(AwReflection::FindField(Child, Visit, FString("Title")).Type, &TTypeInfo<FString>::Get());
}

TEST_F(ObjectTest, EnumsHaveNamesAndValues)
{
	const UEnum* Enum = StaticEnum<ETestKind>();
	EXPECT_EQ(Enum->NumEnums(), 5);
	EXPECT_TRUE(EnumToString(ETestKind::Jump).Equals("Jump"));
	EXPECT_EQ(int32(ETestKind::After), 11);
	// Lookup by name ignores case, and the next check shows that the enum's own name may stand in
	// front.
	EXPECT_EQ(Enum->GetValueByNameString("last"), 16);
	EXPECT_EQ(Enum->GetValueByNameString("ETestKind::after"), 11);
	EXPECT_EQ(Enum->GetValueByNameString("Missing"), INDEX_NONE);
	ETestKind Kind = ETestKind::None;
	EXPECT_TRUE(StringToEnum("FIRST", Kind));
	EXPECT_EQ(Kind, ETestKind::First);
	// A value without an entry gives empty text. GetNameByValue, in contrast to EnumToString,
	// returns the name with the enum's name in front.
	EXPECT_TRUE(Enum->GetNameStringByValue(99).IsEmpty());
	EXPECT_TRUE(Enum->GetNameByValue(10).ToString().Equals("ETestKind::Jump"));
}

TEST_F(ObjectTest, MadeNamesAreTheClassAndACountAndEqualTheirText)
{
	UTestThing* First = NewObject<UTestThing>();
	UTestThing* Second = NewObject<UTestThing>(First);
	UTestChild* Child = NewObject<UTestChild>(First);
	// The casts give the list one element type, without which it could not be deduced.
	for (const UObject* Object : {static_cast<UObject*>(First), static_cast<UObject*>(Second), static_cast<UObject*>(Child)})
	{
		const FString Text = Object->GetName();
		const FString Prefix = Object->GetClass()->GetName() + "_";
		ASSERT_TRUE(Text.StartsWith(Prefix, ESearchCase::CaseSensitive)) << *Text;
		// What remains after the class name and the underscore must be digits alone.
		const FString Count = Text.RightChop(Prefix.Len());
		EXPECT_FALSE(Count.IsEmpty()) << *Text;
		EXPECT_EQ(Count.View().find_first_not_of("0123456789"), std::string_view::npos) << *Text;
		EXPECT_EQ(FName(Text), Object->GetFName()) << *Text;
		// Names compare without regard to case, so the upper-case text still equals the object's
		// name.
		EXPECT_EQ(FName(Text.ToUpper()), Object->GetFName()) << *Text;
	}
	EXPECT_NE(First->GetFName(), Second->GetFName());
}

TEST_F(ObjectTest, ARenameToANewOuterMovesOwnershipAndRefusesCycles)
{
	UTestThing* World = NewObject<UTestThing>();
	UTestThing* Keeper = NewObject<UTestThing>();
	UTestChild* Screen = NewObject<UTestChild>(World, FName("Screen"));
	UTestChild* Inner = NewObject<UTestChild>(Screen);

	EXPECT_FALSE(Screen->Rename(NAME_None, nullptr));
	EXPECT_FALSE(Screen->Rename(NAME_None, Screen)) << "itself";
	// Inner already lives inside Screen, so this move would make each of them an outer of the
	// other.
	EXPECT_FALSE(Screen->Rename(NAME_None, Inner)) << "an object inside it";
	// The refused calls must leave the old outer in place.
	EXPECT_EQ(Screen->GetOuter(), World);

	ASSERT_TRUE(Screen->Rename(NAME_None, Keeper));
	EXPECT_EQ(Screen->GetOuter(), Keeper);
	EXPECT_EQ(Screen->GetName(), "Screen") << "None keeps the name";
	TArray<UObject*> Inners;
	World->GetInnerObjects(Inners);
	EXPECT_FALSE(Inners.Contains(Screen));
	Keeper->GetInnerObjects(Inners);
	EXPECT_TRUE(Inners.Contains(Screen));

	// The old outer's end no longer takes it; the new one's does.
	World->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
	EXPECT_TRUE(IsValid(Screen));
	EXPECT_TRUE(IsValid(Inner));
	// Ends the whole chain: Screen now belongs to Keeper, and Inner came along as part of Screen
	// without being moved itself.
	Keeper->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Screen));
	EXPECT_FALSE(IsValid(Inner));
	FObjectSystem::CollectGarbage();

	UTestThing* Gone = NewObject<UTestThing>();
	UTestThing* Moved = NewObject<UTestThing>();
	Gone->MarkAsGarbage();
	// Gone is marked but not yet collected, so the pointer may still be passed in; the rename
	// refuses it because it is no longer valid.
	EXPECT_FALSE(Moved->Rename(FName("Moved"), Gone)) << "a destroyed outer";
}
