// Blackboards: typed values, clearing and copying, comparisons, observers, parents and the
// refusals (wrong type, unknown key).
#include <gtest/gtest.h>

#include <cfloat>

#include "Engine/AIModule/Blackboard.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"

namespace
{
	// Each test gets a fresh asset with ten keys and a component initialised from it.
	// Target/Other, Range/Range2, Count/Count2 and Home/Home2 come in pairs, so that comparing and
	// copying have two keys of one type to work on. Typed reads and writes go by key name;
	// comparing, copying and observing go by the ID that GetKeyID gives for a name.
	class FBlackboardTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Asset = NewObject<UBlackboardData>();
			for (auto [Name, Type] : std::initializer_list<std::pair<const char*, EBlackboardKeyType>>{
					 {"Target", EBlackboardKeyType::Object}, {"Other", EBlackboardKeyType::Object}, {"Present", EBlackboardKeyType::Bool},
					 {"Range", EBlackboardKeyType::Float}, {"Range2", EBlackboardKeyType::Float}, {"Count", EBlackboardKeyType::Int},
					 {"Count2", EBlackboardKeyType::Int}, {"Home", EBlackboardKeyType::Vector}, {"Home2", EBlackboardKeyType::Vector},
					 {"Label", EBlackboardKeyType::Name}})
			{
				// A failed ASSERT leaves SetUp at once and gtest then skips the test body, so no
				// test runs with Board still null.
				ASSERT_TRUE(Asset->AddKey(FName(Name), Type));
			}
			// Target exists as an Object key and is offered here as Int: the name alone decides
			// the refusal, whatever the type.
			EXPECT_FALSE(Asset->AddKey(FName("Target"), EBlackboardKeyType::Int)) << "names are unique";
			Board = NewObject<UBlackboardComponent>();
			Board->InitializeBlackboard(*Asset);
		}
		// The tests delete nothing that NewObject gives them; collecting here lets go of what
		// nothing holds before the next test.
		void TearDown() override { FObjectSystem::CollectGarbage(); }

		UBlackboardData* Asset = nullptr;
		UBlackboardComponent* Board = nullptr;
	};
}

TEST_F(FBlackboardTest, TypedValuesSetClearAndRefuseOtherTypes)
{
	// An object key takes any UObject, so a plain data object can play the enemy.
	UObject* Enemy = NewObject<UBlackboardData>();
	Board->SetValueAsObject(FName("Target"), Enemy);
	Board->SetValueAsFloat(FName("Range"), 150.0f);
	Board->SetValueAsInt(FName("Count"), 3);
	Board->SetValueAsBool(FName("Present"), true);
	Board->SetValueAsName(FName("Label"), FName("Boss"));
	EXPECT_EQ(Board->GetValueAsObject(FName("Target")), Enemy);
	EXPECT_EQ(Board->GetValueAsFloat(FName("Range")), 150.0f);
	EXPECT_EQ(Board->GetValueAsInt(FName("Count")), 3);
	EXPECT_TRUE(Board->GetValueAsBool(FName("Present")));
	EXPECT_EQ(Board->GetValueAsName(FName("Label")), FName("Boss"));
	// Another type or an unknown key: nothing changes, the reads give the defaults.
	Board->SetValueAsInt(FName("Range"), 7);
	Board->SetValueAsFloat(FName("Nowhere"), 1.0f);
	EXPECT_EQ(Board->GetValueAsFloat(FName("Range")), 150.0f);
	// A mismatched read is not converted: the Float key still holds 150, yet reading it as Int
	// gives 0.
	EXPECT_EQ(Board->GetValueAsInt(FName("Range")), 0);
	EXPECT_EQ(Board->GetValueAsFloat(FName("Nowhere")), 0.0f);
	// Unset vectors read as the invalid location; clearing restores the unset value.
	EXPECT_EQ(Board->GetValueAsVector(FName("Home")).X, double(FLT_MAX));
	EXPECT_FALSE(Board->IsVectorValueSet(FName("Home")));
	Board->SetValueAsVector(FName("Home"), FVector(1, 2, 3));
	EXPECT_TRUE(Board->IsVectorValueSet(FName("Home")));
	Board->ClearValue(FName("Home"));
	Board->ClearValue(FName("Target"));
	EXPECT_FALSE(Board->IsVectorValueSet(FName("Home")));
	EXPECT_EQ(Board->GetValueAsObject(FName("Target")), nullptr);
	// An object key holds its object weakly.
	Board->SetValueAsObject(FName("Target"), Enemy);
	// No collection runs here, so the object's memory is still there: the mark alone is enough for
	// the key to stop giving it.
	Enemy->MarkAsGarbage();
	EXPECT_EQ(Board->GetValueAsObject(FName("Target")), nullptr);
	// The key counts as unset again although nobody called ClearValue on it.
	EXPECT_FALSE(Board->IsKeyValueSet(Board->GetKeyID(FName("Target"))));
}

TEST_F(FBlackboardTest, ComparisonsAnswerLessEqualOrGreaterAndADifferenceIsGreater)
{
	UObject* A = NewObject<UBlackboardData>();
	UObject* B = NewObject<UBlackboardData>();
	struct FCase
	{
		const char* What;
		// Runs inside the loop just before its case is compared, not while the table is built.
		TFunction<void()> Set;
		EBlackboardKeyType Type;
		const char* KeyA;
		const char* KeyB;
		EBlackboardCompare::Type Expected;
	};
	// The order of the cases matters, since values stay on the board from one to the next: "float
	// equal" sets only Range2 and needs Range=1 from the case before, and "objects same" needs
	// Target=A. In the last case Range is 1 and Count is 5, so comparing the numbers would say
	// Less; Greater shows that the differing types decide.
	const FCase Cases[] = {
		{"float less", [&] { Board->SetValueAsFloat(FName("Range"), 1); Board->SetValueAsFloat(FName("Range2"), 2); }, EBlackboardKeyType::Float, "Range", "Range2", EBlackboardCompare::Less},
		{"float equal", [&] { Board->SetValueAsFloat(FName("Range2"), 1); }, EBlackboardKeyType::Float, "Range", "Range2", EBlackboardCompare::Equal},
		{"int greater", [&] { Board->SetValueAsInt(FName("Count"), 5); Board->SetValueAsInt(FName("Count2"), 4); }, EBlackboardKeyType::Int, "Count", "Count2", EBlackboardCompare::Greater},
		{"objects differ", [&] { Board->SetValueAsObject(FName("Target"), A); Board->SetValueAsObject(FName("Other"), B); }, EBlackboardKeyType::Object, "Target", "Other", EBlackboardCompare::Greater},
		{"objects same", [&] { Board->SetValueAsObject(FName("Other"), A); }, EBlackboardKeyType::Object, "Target", "Other", EBlackboardCompare::Equal},
		{"vectors differ", [&] { Board->SetValueAsVector(FName("Home"), FVector(1, 0, 0)); Board->SetValueAsVector(FName("Home2"), FVector(0, 0, 0)); }, EBlackboardKeyType::Vector, "Home", "Home2", EBlackboardCompare::Greater},
		{"types differ", [] {}, EBlackboardKeyType::Float, "Range", "Count", EBlackboardCompare::Greater},
	};
	for (const FCase& Case : Cases)
	{
		Case.Set();
		EXPECT_EQ(Board->CompareKeyValues(Case.Type, Board->GetKeyID(FName(Case.KeyA)), Board->GetKeyID(FName(Case.KeyB))), Case.Expected) << Case.What;
	}
	// Copy between keys of one type only.
	EXPECT_TRUE(Board->CopyKeyValue(Board->GetKeyID(FName("Count")), Board->GetKeyID(FName("Count2"))));
	// Count has held 5 and Count2 4 since the "int greater" case, so the 5 here can only come from
	// the copy.
	EXPECT_EQ(Board->GetValueAsInt(FName("Count2")), 5);
	EXPECT_FALSE(Board->CopyKeyValue(Board->GetKeyID(FName("Count")), Board->GetKeyID(FName("Range"))));
}

TEST_F(FBlackboardTest, ObserversHearRealChangesAndMayAskToBeRemoved)
{
	// Owner is the handle for both observers: UnregisterObserversFrom later drops whatever is
	// still registered under it.
	UObject* Owner = NewObject<UBlackboardData>();
	const FBlackboard::FKey Range = Board->GetKeyID(FName("Range"));
	// Both lambdas hold this vector by reference, so they must be unregistered before it goes out
	// of scope; the board outlives it.
	std::vector<std::string> Heard;
	// The value is read back through the board inside the call, so "keep:10" also proves that the
	// new value is stored before observers are told.
	Board->RegisterObserver(Range, Owner, FOnBlackboardChangeNotification::CreateLambda([&](const UBlackboardComponent& B, FBlackboard::FKey Key) {
		Heard.push_back("keep:" + std::to_string(int(B.GetValueAsFloat(FName("Range")))));
		return EBlackboardNotificationResult::ContinueObserving;
	}));
	// Asks to be removed while the notification is still running. Only this observer goes; the
	// other one with the same owner and key still hears the 20.
	Board->RegisterObserver(Range, Owner, FOnBlackboardChangeNotification::CreateLambda([&](const UBlackboardComponent&, FBlackboard::FKey) {
		Heard.push_back("once");
		return EBlackboardNotificationResult::RemoveObserver;
	}));
	Board->SetValueAsFloat(FName("Range"), 10.0f);
	Board->SetValueAsFloat(FName("Range"), 10.0f);  // no change, no call
	Board->SetValueAsFloat(FName("Range"), 20.0f);
	Board->SetValueAsInt(FName("Count"), 1);         // another key
	// Setting 10 calls both in the order they were registered, the second 10 calls nobody, and 20
	// reaches only the observer that stayed.
	EXPECT_EQ(Heard, (std::vector<std::string>{"keep:10", "once", "keep:20"}));
	Board->UnregisterObserversFrom(Owner);
	// Range holds 20, so clearing it is a real change; an observer still registered would add a
	// fourth entry.
	Board->ClearValue(FName("Range"));
	EXPECT_EQ(Heard.size(), 3u);
}

// Parent chains from asset files that come back to themselves, or run too deep, are cut: each
// asset loads once with the keys it could gather, and the load ends.
TEST(FBlackboardAssetTest, ParentCyclesAndDeepChainsAreCut)
{
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	// Writes an asset with one Float key. The texts are spliced into the JSON unescaped, so they
	// must hold no quotes or backslashes.
	auto Board = [&Harness](const std::string& Name, const std::string& Parent, const std::string& Key) {
		Harness.WriteFile("Content/AI/" + Name + ".json", R"({"Class": "BlackboardData", "Parent": ")" + Parent +
			R"(", "Keys": [{"EntryName": ")" + Key + R"(", "KeyType": "Float"}]})");
	};
	Board("BB_Self", "/Game/AI/BB_Self.BB_Self", "Own");
	Board("BB_A", "/Game/AI/BB_B.BB_B", "A");
	// The parent path is in lower case on purpose: the cycle back to BB_A must be noticed whatever
	// the case of the path.
	Board("BB_B", "/game/ai/bb_a.bb_a", "B");
	for (int32 I = 0; I < 12; ++I)
	{
		// Each level names the next one as its parent and adds one key, K0 to K11; BB_Deep11 gets
		// an empty parent and ends the chain.
		Board("BB_Deep" + std::to_string(I), I + 1 < 12 ? "/Game/AI/BB_Deep" + std::to_string(I + 1) + ".BB_Deep" + std::to_string(I + 1) : "", "K" + std::to_string(I));
	}
	ASSERT_TRUE(Harness.Boot());
	struct FCase
	{
		const char* Path;
		int32 Keys;
	};
	// The counts show where the cut falls. BB_Self counts its own key once, not again as its
	// parent's. BB_Deep0 has K0 and the keys of eight parents, K1 to K8, which makes 9; K9 to K11
	// are lost.
	const FCase Cases[] = {
		{"/Game/AI/BB_Self.BB_Self", 1},
		// A reads B, whose parent is A again: B keeps its own key, A gets B's and its own.
		{"/Game/AI/BB_A.BB_A", 2},
		// Twelve levels: the chain is cut below eight parents.
		{"/Game/AI/BB_Deep0.BB_Deep0", 9},
	};
	for (const FCase& Case : Cases)
	{
		const UBlackboardData* Asset = LoadObject<UBlackboardData>(nullptr, Case.Path);
		ASSERT_NE(Asset, nullptr) << Case.Path;
		EXPECT_EQ(Asset->GetNumKeys(), Case.Keys) << Case.Path;
		EXPECT_EQ(LoadObject<UBlackboardData>(nullptr, Case.Path), Asset) << Case.Path << " loads once";
	}
	// This test has no fixture to tidy up after it, so it drops the loaded assets itself.
	AwObjectAssets::UnloadAll();
}
