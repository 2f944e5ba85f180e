// The hero's skill set from the player's slots, the choice of a skill at an attack, its MP cost,
// toggles and the passive effects on the hero's hits.
#include "QVPlayerCharacterTestWorld.h"

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

using namespace AwHeroTest;

namespace
{
	// Gives a test its own delay settings. A skill's first cooldown comes out as Delay plus 0.5
	// times the CoolTime of its row.
	class FSkillDelays : public IQVGameServices
	{
	public:
		// Read while a hero's skill set is being built, so a test sets it before SpawnHero.
		float Delay = 0.0f;
		float GetStageStartFirstSkillDelay() const override { return Delay; }
		float GetFistSkillDelayFactor() const override { return 0.5f; }
	};

	// The battle's auto-skill mode, as the player data reads it from the game.
	class FAutoSkillOn : public IQVGameServices
	{
	public:
		bool IsBattleAutoPlay() const override { return true; }
	};
}

TEST_F(HeroTest, TheSelectedSlotSetGivesTheSkillSet)
{
	World.Own(11);
	World.Own(201);
	World.Own(3001);
	World.Own(3007);
	FEquipInfo& Equip = World.Data()->EquipInfo_;
	// Entries 0 to 7 are the slots and entry 8 holds the basic attack, 11. The expected lists
	// below therefore have eight entries and no 11.
	Equip.ActiveSkillSlot1_ = {201, 0, 0, 0, 0, 0, 0, 0, 11};
	Equip.ActiveSkillSlot4_ = {3001, 3007, 0, 0, 0, 0, 0, 0, 11};
	// The fourth set holds fewer than nine entries past its end: they count as empty.
	Equip.ActiveSkillSlot4_.SetNum(5);
	struct FCase
	{
		int32 Select;
		TArray<int32> Slots;
		int32 Skill;
	};
	// Select counts from 0, so 0 reads set 1 and 3 reads set 4. Index 7 must give the slots of set
	// 1. In set 4 skill 3007 is passed over and its place reads 0, while the list keeps its eight
	// entries although the set was cut to five.
	const FCase Cases[] = {
		{0, {201, 0, 0, 0, 0, 0, 0, 0}, 201},
		{3, {3001, 0, 0, 0, 0, 0, 0, 0}, 3001},
		{7, {201, 0, 0, 0, 0, 0, 0, 0}, 201},
	};
	AQVPlayerCharacter* Hero = World.SpawnHero();
	for (const FCase& C : Cases)
	{
		// A new selection changes only the record; the hero's slot list, rows and objects follow
		// in UpdateSKillData. One hero goes through all the cases, so a slot left over from the
		// set before would show up in the list.
		Equip.Select_ActiveSkillSlot = C.Select;
		Hero->UpdateSKillData();
		EXPECT_EQ(Hero->SlotBase_SkillIDs_, C.Slots) << C.Select << ": group 5 skipped, skill 11 listed nowhere";
		EXPECT_TRUE(Hero->SkillTables_.Contains(C.Skill));
		EXPECT_FALSE(Hero->SkillTables_.Contains(3007));
		EXPECT_NE(Hero->FindSkillObject(C.Skill), nullptr);
	}
	// Set 1 still has 11 in its ninth entry. Set 4 lost its own when it was cut to five entries,
	// so the check for skill 11 goes back to set 1.
	Equip.Select_ActiveSkillSlot = 0;
	Hero->UpdateSKillData();
	EXPECT_TRUE(Hero->SkillTables_.Contains(11)) << "skill 11 has a row";
	EXPECT_NE(Hero->FindSkillObject(11), nullptr) << "and a skill object";
}

TEST_F(HeroTest, FirstCoolDownsStartAfterTheDelayAndARebuildKeepsRunningOnes)
{
	FSkillDelays Delays;
	Delays.Delay = 3.0f;
	// The scope has to be open before SpawnHero, because the first cooldowns are set during the
	// build inside that call.
	TScopedQVServices<IQVGameServices> Scope(Delays);
	World.Own(11);
	World.Own(3001);
	World.SetSlots({3001, 0, 0, 0, 0, 0, 0, 0, 11});
	// Taken before SpawnHero, which runs twelve frames for the loads and so moves the clock. The
	// cooldown counts from the build, which comes before those frames.
	const float Built = World.Now();
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ASSERT_NE(Hero->NextSkillTime_.Find(3001), nullptr);
	EXPECT_NEAR(*Hero->NextSkillTime_.Find(3001), Built + 8.0f, 1e-3) << "3 + 0.5 x 10";
	USkillBase* Object = Hero->FindSkillObject(3001);

	World.RunFrames(60);
	// Now + 4 differs from the now + 8 that a first build would give, so a rebuild that started
	// the cooldown afresh would fail the comparison below.
	Hero->NextSkillTime_.Add(3001, World.Now() + 4.0f);
	const float Running = *Hero->NextSkillTime_.Find(3001);
	Hero->UpdateSKillData();
	EXPECT_FLOAT_EQ(*Hero->NextSkillTime_.Find(3001), Running);
	EXPECT_EQ(Hero->FindSkillObject(3001), Object) << "an object of the same class is kept";
}

TEST_F(HeroTest, ARebuildReplacesObjectsOfAnotherClassAndDestroysDroppedOnes)
{
	World.Own(11);
	World.Own(3001);
	World.Own(3002);
	World.SetSlots({3001, 3002, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	// Both pointers are taken before the rebuild, so the checks afterwards concern the same
	// objects and not new ones made for the same ids.
	USkillBase* Kept = Hero->FindSkillObject(3001);
	USkillBase* Dropped = Hero->FindSkillObject(3002);
	ASSERT_NE(Kept, nullptr);
	ASSERT_NE(Dropped, nullptr);
	// SetSlots rewrites set 1 as a whole. Skill 3002 is still owned and only its slot is gone, so
	// losing the slot is enough to lose the object.
	World.SetSlots({3001, 0, 0, 0, 0, 0, 0, 0, 11});
	Hero->UpdateSKillData();
	EXPECT_EQ(Hero->FindSkillObject(3001), Kept);
	EXPECT_FALSE(IsValid(Dropped)) << "a skill no slot holds any more is destroyed";
}

TEST_F(HeroTest, TheAttackChoosesByModeTapAndSlotOrder)
{
	World.Own(11);
	// At level 100 of 100 the skill costs its full UseMP of 110, which the mana given below has to
	// cover.
	World.Own(3001, 100);
	World.Own(3002);
	// 3002 sits before 3001 here; the auto mode checks below depend on this order.
	World.SetSlots({3002, 3001, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ABattlePlayerController* Controller = NewObject<ABattlePlayerController>(World.GetWorld());
	Hero->SetBattlePlayerController(Controller);
	Hero->CharacterStatus->SetCurrentMP(1000);

	// Manual mode, no tap: the basic attack.
	AQVCharacter* Target = nullptr;
	EXPECT_EQ(Hero->GetSelectSkill(Target), 11);

	// A tapped skill still cooling down stays selected until it is ready.
	Hero->NextSkillTime_.Add(3001, World.Now() + 1.0f);
	// The tap is only a stored id. GetSelectSkill reads it at the next attack and sets it back to
	// 0 once the skill is used or turns out not to be held.
	Hero->Select_ActiveSkillID = 3001;
	EXPECT_EQ(Hero->GetSelectSkill(Target), 11);
	EXPECT_EQ(Hero->Select_ActiveSkillID, 3001);
	// A ready time equal to the current time already counts as ready; the skill need not wait for
	// a later frame.
	Hero->NextSkillTime_.Add(3001, World.Now());
	EXPECT_EQ(Hero->GetSelectSkill(Target), 3001);
	EXPECT_EQ(Hero->Select_ActiveSkillID, 0);

	// A tap on a skill the hero does not have is dropped.
	Hero->Select_ActiveSkillID = 4242;
	EXPECT_EQ(Hero->GetSelectSkill(Target), 11);
	EXPECT_EQ(Hero->Select_ActiveSkillID, 0);

	// Auto mode: the earlier slot wins among ready candidates, a tap before them.
	Controller->SetIsAutoPlay(true);
	EXPECT_FALSE(Hero->IsSkillable(3002)) << "auto skill is the game's mode, not the hero's own controller";
	FAutoSkillOn AutoOn;
	// From here to the end of the test the game reports auto play, which is what lets slot skills
	// be used without a tap.
	TScopedQVServices<IQVGameServices> AutoScope(AutoOn);
	// The result is an index into the list passed in, not a skill id. Index 1 is 3002, which wins
	// by its earlier slot although 3001 comes first in the list.
	EXPECT_EQ(Hero->OverrideSkillSelect({3001, 3002, 11}), 1);
	Hero->Select_ActiveSkillID = 3001;
	// Index 1 is now 3001: the tap beats the earlier slot of 3002.
	EXPECT_EQ(Hero->OverrideSkillSelect({3002, 3001}), 1);
	Hero->Select_ActiveSkillID = 0;
	// The basic attack is no candidate of the auto choice and 77 is not in the set, so nothing is
	// chosen and the result is -1.
	EXPECT_EQ(Hero->OverrideSkillSelect({11, 77}), -1);
	EXPECT_TRUE(Hero->IsSkillable(3002));
}

TEST_F(HeroTest, SetActiveSkillChargesTheLevelsShareOfTheCost)
{
	World.Own(11);
	World.Own(3001, 10);
	World.Own(3010, 3);
	World.SetSlots({3001, 3010, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	UCharacterStatusComponent* Status = Hero->CharacterStatus;
	struct FCase
	{
		int32 Skill;
		int64 Cost;
	};
	// 10 / 100 x (110 - 10) + 10 = 20; a row without MaxLevel costs its minimum instead of dividing by 0.
	for (const FCase& C : {FCase{3001, 20}, FCase{3010, 20}})
	{
		// Mana is refilled for each case, so the difference measured below is the cost of this one
		// skill.
		Status->SetCurrentMP(Status->GetMaxMP());
		const int64 Before = Status->GetCurrentMP();
		Hero->SetActiveSkill(C.Skill);
		EXPECT_EQ(Before - Status->GetCurrentMP(), C.Cost) << C.Skill;
		EXPECT_EQ(Hero->ActiveSKillObject, Hero->FindSkillObject(C.Skill));
		EXPECT_TRUE(Hero->ActiveSKillObject->bActiveState);
	}
	// A skill with a row but no skill info starts nothing and costs nothing.
	World.Data()->SkillInfos_.Remove(3001);
	Status->SetCurrentMP(Status->GetMaxMP());
	// The hero is not rebuilt after the removal and still has its row and object for 3001. Only
	// the lookup in the player's record fails, and that has to stop the start before any mana is
	// taken.
	Hero->SetActiveSkill(3001);
	EXPECT_EQ(Status->GetCurrentMP(), Status->GetMaxMP());
	// The loop left the object of 3010 active, so null here means that a failed start also clears
	// the skill before it.
	EXPECT_EQ(Hero->ActiveSKillObject, nullptr);
}

TEST_F(HeroTest, ToggleSkillsFollowTheirSwitch)
{
	World.Own(11);
	World.Own(3004, 2);
	World.SetSlots({3004, 0, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	USkillBase* Object = Hero->FindSkillObject(3004);
	ASSERT_NE(Object, nullptr);
	// Own does not touch the switch, so the toggle is active from the build on without having been
	// cast.
	EXPECT_TRUE(Object->bActiveState);
	EXPECT_FALSE(Hero->SkillTables_.Contains(3004)) << "a toggle is no attack";
	// Passive rows are looked up by the stat they change. A toggle is listed there and not among
	// the attack rows.
	ASSERT_NE(Hero->GetPassiveRows(EBSkillStat::DevilsDeal_Buff), nullptr);
	// This changes only the record; the skill object keeps its state until Update_ToggleSkillState
	// carries the switch over.
	World.Data()->GetSkillInfo(3004)->bToggleOn = false;
	Hero->Update_ToggleSkillState(3004);
	EXPECT_FALSE(Object->bActiveState);
}

TEST_F(HeroTest, AbsorbHPHealsAShareOfTheMaximumOnEveryDamagingHit)
{
	World.Own(11);
	World.Own(3003);
	World.SetSlots({3003, 0, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	UCharacterStatusComponent* Status = Hero->CharacterStatus;
	const FBigInteger Max = Status->GetMaxHP(false);
	// Starting at half health leaves room for the heal, so the maximum cannot cut it short.
	const FBigInteger Start = FBigInteger(QVUnitInt(Max) * 0.5);
	struct FCase
	{
		int64 Damage;
		double Healed;
	};
	// The row says Absorb_HP$2, so a hit heals 2 / 100 = 0.02 of the maximum HP. The size of the
	// hit does not matter as long as it is above 0: a damage of 10 heals the full share and 0
	// heals nothing.
	for (const FCase& C : {FCase{0, 0.0}, FCase{10, 0.02}})
	{
		Status->SetCurrentHP(Start);
		FHitParam Hit;
		Hero->OnPostAttack(Hit, QVUnitInt::FromInt64(C.Damage), 1);
		EXPECT_EQ(Status->GetCurrentHP(), Start + FBigInteger(QVUnitInt(Max) * C.Healed)) << C.Damage;
	}
}

TEST_F(HeroTest, PassivesChangeOutgoingHits)
{
	World.Own(11);
	World.Own(3008);
	World.Own(3009);
	World.Own(3011);
	World.Own(3012);
	World.SetSlots({3008, 3009, 3011, 3012, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	USkillBase* First = Hero->FindSkillObject(3011);
	ASSERT_NE(First, nullptr);
	// The two skills share the same effect row text, so different scales are what tells whose hit
	// effect was taken: 3 for 3011 in the earlier slot, 7 for 3012.
	First->DefaultHitFx.HitFxScale = FVector(3.0, 3.0, 3.0);
	Hero->FindSkillObject(3012)->DefaultHitFx.HitFxScale = FVector(7.0, 7.0, 7.0);

	FHitParam Hit;
	Hero->OnPrevAttack(Hit);
	EXPECT_EQ(Hit.Fx.HitFxScale, FVector(3.0, 3.0, 3.0)) << "only the first hit-effect row counts";
	// Only 3008 adds a damage entry. Its weight is the Att value over 100, 250 / 100 = 2.5, and
	// its type comes from the damage type of the row.
	ASSERT_EQ(Hit.AdditionalDamageHitData.Num(), 1);
	EXPECT_EQ(Hit.AdditionalDamageHitData[0].DamageType, EDamageType::Magic);
	EXPECT_FLOAT_EQ(Hit.AdditionalDamageHitData[0].DamageWeight, 2.5f) << "Att 250 of its action";

	// Extra damage against a bleeding target only.
	AQVPlayerCharacter* Target = World.SpawnHero(2, FVector(300.0, 0.0, 100.0));
	FDamageParam Damage;
	Hero->OnPost_InstanceAttack(Damage, Target);
	EXPECT_FLOAT_EQ(Damage.AddDamageRate, 0.0f);
	FMesmerizedInfo Blood;
	Blood.MesState = EMesmerizedState::Blood;
	Blood.RemainTime = 10.0f;
	Blood.EndTime = 10.0f;
	Target->CharacterMesEffect->SetMesmerizedState(Blood);
	// Without this check a state that did not take hold would look like a passive that does not
	// work.
	ASSERT_TRUE(Target->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Blood));
	Hero->OnPost_InstanceAttack(Damage, Target);
	// 40 / 100 = 0.4. The same Damage went through the call before the bleeding and came out at 0,
	// so the whole rate belongs to this call.
	EXPECT_FLOAT_EQ(Damage.AddDamageRate, 0.4f);
}

TEST_F(HeroTest, InstanceSkillsNeedAnObjectAndLoadOnce)
{
	World.Own(11);
	World.Own(3003);
	World.SetSlots({3003, 0, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	EXPECT_EQ(Hero->LoadInstanceSkillData(3009, 1, 20), nullptr) << "no object for it in the set";
	USkillBase* Loaded = Hero->LoadInstanceSkillData(3003, 1, 20);
	ASSERT_NE(Loaded, nullptr);
	// The level comes from the call, not from the record, where the skill is at level 1.
	EXPECT_EQ(Loaded->SkillLevel, 20);
	EXPECT_EQ(Hero->LoadInstanceSkillData(3003, 1, 20), nullptr) << "loaded once";
	// Takes the skill out of the instance map only; the object lives on, so a caller that wants it
	// stopped has to do that itself.
	Hero->UnLoadInstanceSkillData(3003);
	EXPECT_FALSE(Hero->Instance_SkillObjects_.Contains(3003));
	EXPECT_TRUE(IsValid(Loaded)) << "unloading neither stops nor destroys it";
}

TEST_F(HeroTest, TheOpponentReadsItsSkillsFromTheOpponentRecord)
{
	FOpponentPlayer Opponent;
	FSkillInfo Basic;
	Basic.ID = 11;
	Basic.Level = 1;
	Basic.AwakenLevel = 1;
	FSkillInfo Whirl;
	Whirl.ID = 201;
	Whirl.Level = 4;
	Whirl.AwakenLevel = 1;
	FSkillInfo Unknown;
	Unknown.ID = 987654;
	Unknown.Level = 1;
	Unknown.AwakenLevel = 99;
	Opponent.Skills = {Whirl, Unknown, Basic};
	// The record has to be in place before the spawn, because the hero builds its skill set while
	// it is initialised.
	World.PlayerData->ResetOpponentPlayer(Opponent);
	// Team 2 alone makes the hero read the opponent record; SetOpponentPlayer is not called. Skill
	// 201 was never given to the player, so its level 4 can only come from there.
	AQVPlayerCharacter* Hero = World.SpawnHero(2);
	EXPECT_EQ(Hero->GetSkillLevel(201), 4);
	EXPECT_TRUE(Hero->SkillTables_.Contains(201));
	EXPECT_TRUE(Hero->SkillTables_.Contains(11));
	EXPECT_FALSE(Hero->SkillTables_.Contains(987654)) << "a server id without rows is left out";
	// The comparison includes the length: seven entries here, against eight for the player's own
	// hero.
	EXPECT_EQ(Hero->SlotBase_SkillIDs_, (TArray<int32>{201, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HeroTest, TheBasicAttackActivatesSkill11WhenItsMontageIsIn)
{
	World.Own(11);
	World.SetSlots({0, 0, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	// The montage arrives during the frames that SpawnHero runs. Without it or the skill object
	// the attack below would have nothing to start.
	ASSERT_NE(Hero->SkillAnimMontages_.FindRef(11), nullptr) << "the basic attack's montage arrived";
	ASSERT_NE(Hero->FindSkillObject(11), nullptr);
	FOnMontageEnded Ended;
	Hero->PlayDefaultAttackMontage(NAME_None, Ended, 1.0f);
	EXPECT_EQ(Hero->SkillID_, 11);
	EXPECT_EQ(Hero->ActiveSKillObject, Hero->FindSkillObject(11));
}

TEST_F(HeroTest, GoingBackToThePoolDestroysTheSkillObjects)
{
	World.Own(11);
	World.Own(3001);
	World.SetSlots({3001, 0, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	USkillBase* Object = Hero->FindSkillObject(3001);
	ASSERT_NE(Object, nullptr);
	// Going back to the pool with a skill still active also tests that the pointer to the active
	// object is cleared.
	Hero->SetActiveSkill(3001);
	Hero->PoolEndPlay();
	EXPECT_FALSE(IsValid(Object));
	EXPECT_EQ(Hero->ActiveSKillObject, nullptr);
	EXPECT_TRUE(Hero->SkillObjects_.IsEmpty());
	EXPECT_TRUE(Hero->PassiveSkills_.IsEmpty());
	EXPECT_TRUE(Hero->SlotBase_SkillIDs_.IsEmpty());
}

TEST_F(HeroTest, HitsOnATargetGainBuffsAndBleedingTargetsTakeExtraHits)
{
	World.Own(11);
	World.Own(3013);
	World.Own(3014);
	World.SetSlots({3013, 3014, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	AQVPlayerCharacter* Target = World.SpawnHero(2, FVector(300.0, 0.0, 100.0));

	FHitParam Hit;
	Hero->OnPrev_InstanceAttack(Hit, nullptr);
	EXPECT_TRUE(Hit.HitData.BuffList.IsEmpty()) << "nothing without a target";
	// The call with no target added nothing to this same Hit, so the single buff comes from this
	// call.
	Hero->OnPrev_InstanceAttack(Hit, Target);
	ASSERT_EQ(Hit.HitData.BuffList.Num(), 1);
	EXPECT_EQ(Hit.HitData.BuffList[0].BuffInfo.BuffType, ECharacterBuffType::ATT_Up);
	EXPECT_TRUE(Hit.AdditionalDamageHitData.IsEmpty()) << "the target does not bleed";

	FMesmerizedInfo Blood;
	Blood.MesState = EMesmerizedState::Blood;
	Blood.RemainTime = 10.0f;
	Blood.EndTime = 10.0f;
	Target->CharacterMesEffect->SetMesmerizedState(Blood);
	// A new parameter, since the first one already carries entries and the counts below have to
	// start at 0.
	FHitParam OnBleeding;
	Hero->OnPrev_InstanceAttack(OnBleeding, Target);
	ASSERT_EQ(OnBleeding.AdditionalDamageHitData.Num(), 1);
	EXPECT_EQ(OnBleeding.AdditionalDamageHitData[0].DamageType, EDamageType::Flame);
	// Att$300 gives 300 / 100 = 3.0, and the Mes part of the same script puts the stun into
	// MesList.
	EXPECT_FLOAT_EQ(OnBleeding.AdditionalDamageHitData[0].DamageWeight, 3.0f);
	ASSERT_EQ(OnBleeding.HitData.MesList.Num(), 1);
	EXPECT_EQ(OnBleeding.HitData.MesList[0].MesState, EMesmerizedState::Stun);
}

TEST_F(HeroTest, AnAwakeningGivesTheHeroTheNewAwakenLevelsRow)
{
	// A logged-in session (the awakening is a change the idle sync carries); skills open at player
	// level 5; skill 201 at its first awaken level's maximum level.
	UQVHoldingProxy* Proxy = NewObject<UQVHoldingProxy>();
	World.Managers.Server->SetServerProxy(Proxy);
	Proxy->UserID_ = 1;
	Proxy->SessionID_ = TEXT("test-session");
	World.Data()->PlayerInfo_.Money.Level = 10;
	World.Own(201, 10);
	World.SetSlots({201, 0, 0, 0, 0, 0, 0, 0, 0});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ASSERT_NE(Hero->SkillTables_.Find(201), nullptr);
	ASSERT_EQ(Hero->SkillTables_.Find(201)->AwakenLevel, 1);
	const FSkillRow* Next = World.Tables->SkillTable_Find_BySkillID(201, 2);
	ASSERT_NE(Next, nullptr);
	// Gives the player exactly the items that the row of awaken level 2 asks for.
	for (const FUpgradeNeedItem& Need : Next->AwakenItems)
	{
		World.PlayerData->Item_AddCount(Need.ItemID, QVUnitCount(Need.Count), TEXT("test"));
	}
	ASSERT_TRUE(World.PlayerData->CanSendIdleSync());
	// The ability check comes first, so a missing condition shows as its error code and not as a
	// failed awakening.
	ASSERT_EQ(World.PlayerData->Skill_IsAbleToAwakeLevelUp2(201), ECommonErrCode::Success);
	ASSERT_EQ(World.PlayerData->Common_AddAwakenLevel(EEquipType::Skill, 201, 1), 1);
	// The test never calls UpdateSKillData itself; the hero's row has to follow from the change in
	// the player data.
	ASSERT_NE(Hero->SkillTables_.Find(201), nullptr);
	EXPECT_EQ(Hero->SkillTables_.Find(201)->AwakenLevel, 2) << "the hero casts the new awaken level's row at once";
	EXPECT_EQ(Hero->SkillTables_.Find(201)->MaxLevel, Next->MaxLevel);
}
