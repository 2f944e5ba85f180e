// The world's tick dispatch: phases, spawn order, actors joining and leaving the tick lists
// (pooled actors resting with their ticks off), changes made while a phase runs, pause and
// time dilation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/WorldTickLists.h"

namespace
{
	std::vector<std::string> GTickLog;

	class UWorldTickTestComponent : public UActorComponent
	{
		AW_CLASS(UWorldTickTestComponent, UActorComponent)

	public:
		UWorldTickTestComponent() { PrimaryComponentTick.bCanEverTick = true; }
		void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
		{
			GTickLog.push_back(Label);
			if (OnTick)
			{
				OnTick();
			}
		}
		std::string Label;
		std::function<void()> OnTick;
	};

	class AWorldTickTestActor : public AActor
	{
		AW_CLASS(AWorldTickTestActor, AActor)

	public:
		AWorldTickTestActor() { PrimaryActorTick.bCanEverTick = true; }
		void Tick(float DeltaSeconds) override
		{
			GTickLog.push_back(Label);
			LastDelta = DeltaSeconds;
			if (OnTick)
			{
				OnTick();
			}
		}
		// A labelled component ticking from begin play; its group is set after it is created (and
		// begun, on an actor in play), before the actor's next call gathers it.
		UWorldTickTestComponent* AddTicking(ETickingGroup Group, const std::string& ComponentLabel)
		{
			auto* Component = Cast<UWorldTickTestComponent>(CreateComponent(UWorldTickTestComponent::StaticClass(), FName(ComponentLabel.c_str())));
			Component->PrimaryComponentTick.TickGroup = Group;
			Component->Label = ComponentLabel;
			return Component;
		}
		std::string Label;
		std::function<void()> OnTick;
		float LastDelta = 0.0f;
	};

	class AWorldTickTestController : public AController
	{
		AW_CLASS(AWorldTickTestController, AController)

	public:
		AWorldTickTestController() { PrimaryActorTick.bCanEverTick = true; }
		void Tick(float DeltaSeconds) override { GTickLog.push_back("controller"); }
	};

	class WorldTickTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			GTickLog.clear();
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			ASSERT_NE(World, nullptr);
			// The level's own actors (game mode, player controller) are not counted below.
			Harness.RunFrames(2);
			for (int32 Phase = 0; Phase < UWorldTickLists::NumPhases; ++Phase)
			{
				LevelListed[Phase] = UWorldTickLists::Find(World)->NumActorsInPhase(EWorldTickPhase(Phase));
			}
		}
		void TearDown() override { GTickLog.clear(); }

		AWorldTickTestActor* Spawn(const std::string& Label)
		{
			AWorldTickTestActor* Actor = World->SpawnActor<AWorldTickTestActor>();
			Actor->Label = Label;
			return Actor;
		}
		std::vector<std::string> Frame()
		{
			GTickLog.clear();
			Harness.RunFrames(1);
			return GTickLog;
		}
		int32 Listed(EWorldTickPhase Phase) const
		{
			return UWorldTickLists::Find(World)->NumActorsInPhase(Phase) - LevelListed[int32(Phase)];
		}
		int32 LevelListed[UWorldTickLists::NumPhases] = {};

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
	};
	using FLog = std::vector<std::string>;
}

TEST_F(WorldTickTest, PhasesRunInOrderAndActorsInSpawnOrder)
{
	AWorldTickTestActor* A = Spawn("a");
	A->AddTicking(TG_StartPhysics, "a.move");
	A->AddTicking(TG_PrePhysics, "a.pre");
	A->AddTicking(TG_DuringPhysics, "a.anim");
	A->AddTicking(TG_PostUpdateWork, "a.late");
	World->SpawnActor<AWorldTickTestController>();
	AWorldTickTestActor* B = Spawn("b");
	B->AddTicking(TG_StartPhysics, "b.move");
	EXPECT_EQ(Frame(), (FLog{"controller", "a", "a.pre", "b", "a.move", "b.move", "a.anim", "a.late"}));
	// Time dilation scales the delta every actor sees; a paused world ticks nobody.
	World->SetTimeDilation(0.5f);
	Frame();
	EXPECT_FLOAT_EQ(A->LastDelta, FEngineTestHarness::DefaultDelta * 0.5f);
	World->SetPaused(true);
	EXPECT_EQ(Frame(), FLog{});
}

TEST_F(WorldTickTest, RestingActorsLeaveTheListsAndComeBackInTheirPlace)
{
	AWorldTickTestActor* A = Spawn("a");
	AWorldTickTestActor* B = Spawn("b");
	UWorldTickTestComponent* Move = B->AddTicking(TG_StartPhysics, "b.move");
	AWorldTickTestActor* C = Spawn("c");
	Frame();
	EXPECT_EQ(Listed(EWorldTickPhase::Pawns), 3);
	EXPECT_EQ(Listed(EWorldTickPhase::Movement), 1);

	// A pooled actor at rest: its tick and its components' ticks off.
	B->SetActorTickEnabled(false);
	Move->SetComponentTickEnabled(false);
	EXPECT_EQ(Frame(), (FLog{"a", "c"}));
	Frame();
	EXPECT_EQ(Listed(EWorldTickPhase::Pawns), 2);
	EXPECT_EQ(Listed(EWorldTickPhase::Movement), 0);

	// Woken again, it ticks in its spawn place.
	B->SetActorTickEnabled(true);
	Move->SetComponentTickEnabled(true);
	EXPECT_EQ(Frame(), (FLog{"a", "b", "c", "b.move"}));
	// An actor that can never tick is never switched on.
	A->PrimaryActorTick.bCanEverTick = false;
	A->SetActorTickEnabled(false);
	A->SetActorTickEnabled(true);
	EXPECT_FALSE(A->IsActorTickEnabled());
	EXPECT_EQ(Frame(), (FLog{"b", "c", "b.move"}));

	// Destroyed actors are skipped at once and dropped.
	C->Destroy();
	EXPECT_EQ(Frame(), (FLog{"b", "b.move"}));
	Frame();
	EXPECT_EQ(Listed(EWorldTickPhase::Pawns), 1);
}

TEST_F(WorldTickTest, ChangesDuringAPhaseActOnTheActorsAheadOfTheWalk)
{
	AWorldTickTestActor* A = Spawn("a");
	AWorldTickTestActor* B = Spawn("b");
	AWorldTickTestActor* C = Spawn("c");
	UWorldTickTestComponent* CMove = C->AddTicking(TG_StartPhysics, "c.move");
	C->SetActorTickEnabled(false);
	CMove->SetComponentTickEnabled(false);
	A->SetActorTickEnabled(false);
	Frame();
	Frame();
	ASSERT_EQ(Listed(EWorldTickPhase::Pawns), 1);

	// B wakes C (ahead: ticks in this frame's phases) and A (behind: from the next frame), and
	// spawns D, whose movement component ticks in this frame's movement phase but whose own tick
	// waits for the next frame's pawn phase.
	AWorldTickTestActor* D = nullptr;
	B->OnTick = [&]()
	{
		C->SetActorTickEnabled(true);
		CMove->SetComponentTickEnabled(true);
		A->SetActorTickEnabled(true);
		D = Spawn("d");
		D->AddTicking(TG_StartPhysics, "d.move");
		B->OnTick = nullptr;
	};
	EXPECT_EQ(Frame(), (FLog{"b", "c", "c.move", "d.move"}));
	EXPECT_EQ(Frame(), (FLog{"a", "b", "c", "d", "c.move", "d.move"}));

	// An actor that destroys one ahead of it and rests one behind it: the one ahead is skipped,
	// the one behind has already ticked.
	B->OnTick = [&]()
	{
		D->Destroy();
		A->SetActorTickEnabled(false);
		B->OnTick = nullptr;
	};
	EXPECT_EQ(Frame(), (FLog{"a", "b", "c", "c.move"}));
	// A component added while its actor is resting is called in its phase from the next frame.
	A->AddTicking(TG_DuringPhysics, "a.anim");
	EXPECT_EQ(Frame(), (FLog{"b", "c", "c.move", "a.anim"}));
}

TEST_F(WorldTickTest, ComponentTickSwitchesDuringAWalkActInIt)
{
	AWorldTickTestActor* A = Spawn("a");
	UWorldTickTestComponent* First = A->AddTicking(TG_PrePhysics, "a.first");
	UWorldTickTestComponent* Woken = A->AddTicking(TG_PrePhysics, "a.woken");
	UWorldTickTestComponent* Rested = A->AddTicking(TG_PrePhysics, "a.rested");
	UWorldTickTestComponent* Late = A->AddTicking(TG_DuringPhysics, "a.late");
	Woken->SetComponentTickEnabled(false);
	Late->SetComponentTickEnabled(false);
	EXPECT_EQ(Frame(), (FLog{"a", "a.first", "a.rested"}));

	// The first component wakes the ones after it (in its phase and a later one) and rests one:
	// each switch counts in this very walk.
	First->OnTick = [&]()
	{
		Woken->SetComponentTickEnabled(true);
		Rested->SetComponentTickEnabled(false);
		Late->SetComponentTickEnabled(true);
		First->OnTick = nullptr;
	};
	EXPECT_EQ(Frame(), (FLog{"a", "a.first", "a.woken", "a.late"}));
	EXPECT_EQ(Frame(), (FLog{"a", "a.first", "a.woken", "a.late"}));

	// A resting component renamed to another actor stays in A's walk: switched on, A calls it.
	AWorldTickTestActor* B = Spawn("b");
	Woken->SetComponentTickEnabled(false);
	EXPECT_EQ(Frame(), (FLog{"a", "a.first", "b", "a.late"}));
	ASSERT_TRUE(Woken->Rename(NAME_None, B));
	Woken->SetComponentTickEnabled(true);
	EXPECT_EQ(Frame(), (FLog{"a", "a.first", "a.woken", "b", "a.late"}));
}

TEST_F(WorldTickTest, AHookMayRemoveItselfAndAddOthersWhileItRuns)
{
	FLog Log;
	int32 Added = 0;
	int32 Self = 0;
	const std::string Name = "overlaps hook with a name long enough for the heap";
	Self = World->AddTickPhaseHook(EWorldTickPhase::Overlaps, [&, Name](float) {
		World->RemoveTickPhaseHook(Self);
		Added = World->AddTickPhaseHook(EWorldTickPhase::Overlaps, [&](float) { Log.push_back("added"); });
		// Its own captures live until the hooks are done.
		Log.push_back(Name);
	});
	Frame();
	Frame();
	Frame();
	EXPECT_EQ(Log, (FLog{Name, "added", "added"}));
	World->RemoveTickPhaseHook(Added);
	Frame();
	EXPECT_EQ(Log.size(), 3u);
}

// The walk keeps the pointers of the listed actors and of their ticking components between
// destructions: every route by which an object dies, during a walk or between frames, must reach
// it at once, and a death elsewhere must lose no one.
TEST_F(WorldTickTest, ObjectsDestroyedByAnyRouteAreSkippedFromThatMoment)
{
	struct FScene
	{
		AWorldTickTestActor* A = nullptr;
		AWorldTickTestActor* B = nullptr;
		AWorldTickTestActor* C = nullptr;
		UWorldTickTestComponent* APre = nullptr;
		UWorldTickTestComponent* AForeign = nullptr;
		UWorldTickTestComponent* AMove = nullptr;
		UObject* ForeignOuter = nullptr;
	};
	struct FCase
	{
		const char* Name;
		// Who destroys during the walk: the first actor's own tick or its first component's.
		bool bFromComponent;
		std::function<void(FScene&)> Destroy;
		// The frame in which it happens during the walk, and any frame after it (the same as the
		// frame in which it happened between frames).
		FLog During;
		FLog After;
	};
	const FLog All{"a", "a.pre", "a.foreign", "b", "c", "a.move", "b.move"};
	const FCase Cases[] = {
		{"an actor ahead destroyed", false, [](FScene& S) { S.C->Destroy(); },
			{"a", "a.pre", "a.foreign", "b", "a.move", "b.move"}, {"a", "a.pre", "a.foreign", "b", "a.move", "b.move"}},
		{"an actor ahead marked garbage", true, [](FScene& S) { S.C->MarkAsGarbage(); },
			{"a", "a.pre", "a.foreign", "b", "a.move", "b.move"}, {"a", "a.pre", "a.foreign", "b", "a.move", "b.move"}},
		{"an actor ahead with its component", false, [](FScene& S) { S.B->Destroy(); },
			{"a", "a.pre", "a.foreign", "c", "a.move"}, {"a", "a.pre", "a.foreign", "c", "a.move"}},
		{"a component marked garbage", false, [](FScene& S) { S.APre->MarkAsGarbage(); },
			{"a", "a.foreign", "b", "c", "a.move", "b.move"}, {"a", "a.foreign", "b", "c", "a.move", "b.move"}},
		{"a later component of the same actor", true, [](FScene& S) { S.AForeign->MarkAsGarbage(); },
			{"a", "a.pre", "b", "c", "a.move", "b.move"}, {"a", "a.pre", "b", "c", "a.move", "b.move"}},
		{"a component of a later phase", true, [](FScene& S) { S.AMove->DestroyComponent(); },
			{"a", "a.pre", "a.foreign", "b", "c", "b.move"}, {"a", "a.pre", "a.foreign", "b", "c", "b.move"}},
		{"the outer of a foreign component", true, [](FScene& S) { S.ForeignOuter->MarkAsGarbage(); },
			{"a", "a.pre", "b", "c", "a.move", "b.move"}, {"a", "a.pre", "b", "c", "a.move", "b.move"}},
		{"the walking component's actor", true, [](FScene& S) { S.A->Destroy(); },
			{"a", "a.pre", "b", "c", "b.move"}, {"b", "c", "b.move"}},
		{"an unrelated object", true, [](FScene& S) { NewObject<UWorldTickTestComponent>()->MarkAsGarbage(); }, All, All},
	};
	for (const FCase& Case : Cases)
	{
		for (const bool bDuringWalk : {true, false})
		{
			SCOPED_TRACE(std::string(Case.Name) + (bDuringWalk ? ", during the walk" : ", between frames"));
			FScene S;
			S.A = Spawn("a");
			S.APre = S.A->AddTicking(TG_PrePhysics, "a.pre");
			S.ForeignOuter = NewObject<UWorldTickTestComponent>();
			S.AForeign = NewObject<UWorldTickTestComponent>(S.ForeignOuter);
			S.AForeign->Label = "a.foreign";
			S.A->AddOwnedComponent(S.AForeign);
			S.AForeign->SetComponentTickEnabled(true);
			S.AMove = S.A->AddTicking(TG_StartPhysics, "a.move");
			S.B = Spawn("b");
			S.B->AddTicking(TG_StartPhysics, "b.move");
			S.C = Spawn("c");
			const TWeakObjectPtr<AWorldTickTestActor> Alive[] = {S.A, S.B, S.C};
			const TWeakObjectPtr<UObject> AliveOuter(S.ForeignOuter);
			Frame();
			ASSERT_EQ(Frame(), All);
			if (bDuringWalk)
			{
				std::function<void()>& Trigger = Case.bFromComponent ? S.APre->OnTick : S.A->OnTick;
				Trigger = [&S, &Case, &Trigger]()
				{
					Case.Destroy(S);
					Trigger = nullptr;
				};
				EXPECT_EQ(Frame(), Case.During);
			}
			else
			{
				Case.Destroy(S);
			}
			// Also after the memory of the dead is freed at the end of a frame.
			EXPECT_EQ(Frame(), Case.After);
			EXPECT_EQ(Frame(), Case.After);
			for (const TWeakObjectPtr<AWorldTickTestActor>& Actor : Alive)
			{
				if (Actor.Get())
				{
					Actor->OnTick = nullptr;
					Actor->Destroy();
				}
			}
			if (UObject* Outer = AliveOuter.Get())
			{
				Outer->MarkAsGarbage();
			}
			Frame();
		}
	}
}

// The walk by single tick functions against the plain walk over whole actors: each change made
// during a phase (by an actor's tick or a component's, ahead of the walk or behind it) and the
// frames after it must call the same ticks in the same order.
TEST_F(WorldTickTest, SingleEntriesCallWhatTheWalkOverWholeActorsCalls)
{
	struct FScene
	{
		AWorldTickTestActor* A = nullptr;
		AWorldTickTestActor* B = nullptr;
		AWorldTickTestActor* C = nullptr;
		UWorldTickTestComponent* APre = nullptr;
		UWorldTickTestComponent* APre2 = nullptr;
		UWorldTickTestComponent* AMove = nullptr;
		UWorldTickTestComponent* BPre = nullptr;
		UWorldTickTestComponent* BAnim = nullptr;
		UWorldTickTestComponent* CMove = nullptr;
		UWorldTickTestComponent* CLate = nullptr;
	};
	struct FCase
	{
		const char* Name;
		// Who makes the change: 0 A's tick, 1 B's tick, 2 B's first component, 3 C's movement, 4 C's
		// late component.
		int32 Who;
		std::function<void(FScene&)> Change;
	};
	const FCase Cases[] = {
		{"a later component of the same actor woken", 2, [](FScene& S) { S.BAnim->SetComponentTickEnabled(true); }},
		{"an earlier actor's component woken", 1, [](FScene& S) { S.APre2->SetComponentTickEnabled(true); }},
		{"an actor ahead woken", 0, [](FScene& S) { S.C->SetActorTickEnabled(true); S.CLate->SetComponentTickEnabled(true); }},
		{"an actor behind woken", 3, [](FScene& S) { S.A->SetActorTickEnabled(true); }},
		{"a component rested and woken again", 0, [](FScene& S) { S.AMove->SetComponentTickEnabled(false); S.AMove->SetComponentTickEnabled(true); }},
		{"its own actor rested", 2, [](FScene& S) { S.B->SetActorTickEnabled(false); S.BPre->SetComponentTickEnabled(false); }},
		{"a component added to its own actor", 2,
			[](FScene& S) { S.B->AddTicking(TG_PrePhysics, "b.added"); S.B->AddTicking(TG_StartPhysics, "b.added.move"); }},
		{"a component added to an actor ahead", 1, [](FScene& S) { S.C->AddTicking(TG_PrePhysics, "c.added"); }},
		{"a component added to an actor behind", 3, [](FScene& S) { S.A->AddTicking(TG_DuringPhysics, "a.added"); }},
		{"a later component destroyed", 0, [](FScene& S) { S.APre2->SetComponentTickEnabled(true); S.AMove->DestroyComponent(); }},
		{"the walking component destroyed", 2, [](FScene& S) { S.BPre->DestroyComponent(); }},
		{"an actor ahead destroyed", 1, [](FScene& S) { S.C->Destroy(); }},
		{"its own actor destroyed", 2, [](FScene& S) { S.B->Destroy(); }},
		{"a resting component renamed to an actor ahead", 1,
			[](FScene& S) { ASSERT_TRUE(S.APre2->Rename(NAME_None, S.C)); S.APre2->SetComponentTickEnabled(true); }},
		{"a component added to its own actor in the last phase", 4,
			[](FScene& S) { S.C->AddTicking(TG_PostPhysics, "c.added.late"); S.C->AddTicking(TG_PrePhysics, "c.added.pre"); }},
		{"a component renamed away in the last phase", 4, [](FScene& S) { ASSERT_TRUE(S.CMove->Rename(NAME_None, S.A)); }},
		{"an actor spawned", 2,
			[](FScene& S) { AWorldTickTestActor* D = S.A->GetWorld()->SpawnActor<AWorldTickTestActor>(); D->Label = "d"; D->AddTicking(TG_StartPhysics, "d.move"); }},
	};
	for (const FCase& Case : Cases)
	{
		FLog Logs[2];
		for (const bool bSingles : {true, false})
		{
			SCOPED_TRACE(std::string(Case.Name) + (bSingles ? ", single entries" : ", whole actors"));
			UWorldTickLists::SetSingleEntriesEnabled(bSingles);
			FScene S;
			S.A = Spawn("a");
			S.APre = S.A->AddTicking(TG_PrePhysics, "a.pre");
			S.APre2 = S.A->AddTicking(TG_PrePhysics, "a.pre2");
			S.AMove = S.A->AddTicking(TG_StartPhysics, "a.move");
			S.B = Spawn("b");
			S.BPre = S.B->AddTicking(TG_PrePhysics, "b.pre");
			S.BAnim = S.B->AddTicking(TG_DuringPhysics, "b.anim");
			S.C = Spawn("c");
			S.CMove = S.C->AddTicking(TG_StartPhysics, "c.move");
			S.CLate = S.C->AddTicking(TG_PostPhysics, "c.late");
			const TWeakObjectPtr<AWorldTickTestActor> Alive[] = {S.A, S.B, S.C};
			Frame();
			S.APre2->SetComponentTickEnabled(false);
			S.BAnim->SetComponentTickEnabled(false);
			S.C->SetActorTickEnabled(false);
			S.CLate->SetComponentTickEnabled(false);
			Frame();
			Frame();
			S.A->SetActorTickEnabled(false);
			Frame();
			std::function<void()>* Triggers[] = {&S.A->OnTick, &S.B->OnTick, &S.BPre->OnTick, &S.CMove->OnTick, &S.CLate->OnTick};
			std::function<void()>& Trigger = *Triggers[Case.Who];
			if (Case.Who == 0)
			{
				S.A->SetActorTickEnabled(true);
			}
			if (Case.Who == 4)
			{
				S.CLate->SetComponentTickEnabled(true);
			}
			Trigger = [&S, &Case, &Trigger]()
			{
				// The change runs once; this closure ends with the assignment.
				FScene& Scene = S;
				const FCase& This = Case;
				Trigger = nullptr;
				This.Change(Scene);
			};
			for (int32 Round = 0; Round < 3; ++Round)
			{
				const FLog Log = Frame();
				Logs[bSingles ? 0 : 1].insert(Logs[bSingles ? 0 : 1].end(), Log.begin(), Log.end());
				Logs[bSingles ? 0 : 1].push_back("|");
			}
			for (const TWeakObjectPtr<AWorldTickTestActor>& Actor : Alive)
			{
				if (Actor.Get())
				{
					Actor->OnTick = nullptr;
					Actor->Destroy();
				}
			}
			for (TActorIterator<AWorldTickTestActor> It(World); It; ++It)
			{
				It->Destroy();
			}
			Frame();
		}
		UWorldTickLists::SetSingleEntriesEnabled(true);
		EXPECT_EQ(Logs[0], Logs[1]) << Case.Name;
	}
}

// However often the ticks of an actor's components go off and on again, or its components come
// and go, the lists hold one entry per tick that lives and is on, and nothing of the rest, from
// the next frame on.
TEST_F(WorldTickTest, TheListsHoldOnlyTheTicksThatLiveAndAreOn)
{
	UWorldTickLists* Lists = UWorldTickLists::Find(World);
	const int32 LevelEntries = Lists->NumEntriesInPhase(EWorldTickPhase::Movement);
	const auto Entries = [&] { return Lists->NumEntriesInPhase(EWorldTickPhase::Movement) - LevelEntries; };
	AWorldTickTestActor* A = Spawn("a");
	UWorldTickTestComponent* First = A->AddTicking(TG_StartPhysics, "a.1");
	UWorldTickTestComponent* Second = A->AddTicking(TG_StartPhysics, "a.2");
	AWorldTickTestActor* B = Spawn("b");
	B->AddTicking(TG_StartPhysics, "b.1");
	Frame();
	Frame();
	EXPECT_EQ(Entries(), 3);
	for (int32 Round = 0; Round < 50; ++Round)
	{
		First->SetComponentTickEnabled(false);
		Frame();
		First->SetComponentTickEnabled(true);
		UWorldTickTestComponent* Passing = A->AddTicking(TG_StartPhysics, "a.passing");
		Frame();
		Passing->DestroyComponent();
		Frame();
	}
	Frame();
	EXPECT_EQ(Entries(), 3);
	EXPECT_EQ(Frame(), (FLog{"a", "b", "a.1", "a.2", "b.1"}));
	Second->SetComponentTickEnabled(false);
	B->Destroy();
	EXPECT_EQ(Frame(), (FLog{"a", "a.1"}));
	EXPECT_EQ(Entries(), 1);
}
