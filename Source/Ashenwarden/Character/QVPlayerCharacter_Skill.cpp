// AQVPlayerCharacter: the hero's skills. The skill set (rows, cool-down clocks, skill objects and
// montages) is built from the selected hot-key slot set of the player's record, or from the opponent
// record for the other side's hero; the choice of a skill at each attack, its MP cost, toggle skills
// and the passives only the hero has (life steal, extra hits on bleeding targets, automatic extra
// attacks). Game thread only.
#include "Ashenwarden/Character/QVPlayerCharacter.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

// Builds the hero's skill set and serves it to the attack logic. UpdateSKillData fills the skill
// rows, the clocks, the skill objects and the passive registry in one pass. GetSelectSkill then
// names the skill of an attack, and SetActiveSkill starts that skill's object and takes its MP.
// Select_ActiveSkillID carries the player's tap between them and is cleared once it is used or
// cannot be used. The passive hooks read their rows from the registry by kind of effect and take
// the values at the current skill level, so a level change needs no rebuild for them.
DEFINE_LOG_CATEGORY_STATIC(LogQVPlayerSkill, Log, All);

namespace
{
	constexpr int32 AssistSkillIDs[] = {112, 113, 111};
	constexpr int32 FailedRollKey = 1;
	constexpr float FailedRollBlockSeconds = 10.0f;

	float WorldNow(const AActor* Actor)
	{
		// Without a world the time is 0, so callers need no check of their own.
		const UWorld* World = Actor ? Actor->GetWorld() : nullptr;
		return World ? float(World->GetTimeSeconds()) : 0.0f;
	}

	// The selection counts from 0 while the sets are named from 1: value 1 gives
	// ActiveSkillSlot2_. 0 and anything outside 1 to 3 give the first set. The result refers into
	// the given record and lives no longer than it does.
	const TArray<int32>& SelectedSlotSet(const FEquipInfo& Equip)
	{
		switch (Equip.Select_ActiveSkillSlot)
		{
		case 1:
			return Equip.ActiveSkillSlot2_;
		case 2:
			return Equip.ActiveSkillSlot3_;
		case 3:
			return Equip.ActiveSkillSlot4_;
		default:
			return Equip.ActiveSkillSlot1_;
		}
	}

	// The skill class a DataTable row names, when it is a skill class; null otherwise (one warning).
	UClass* SkillClassOf(const FSkillDTRow& Looks, const FSkillRow& Row)
	{
		if (Looks.SkillObject.IsEmpty())
		{
			return nullptr;
		}
		// Looks for a class already in memory before loading it. The base class test that follows
		// matters because AddSkillObjectFor creates the object as a USkillBase of this class.
		UClass* Class = StaticFindClass(nullptr, Looks.SkillObject);
		Class = Class ? Class : StaticLoadClass(nullptr, nullptr, Looks.SkillObject);
		if (!Class || !Class->IsChildOf(USkillBase::StaticClass()))
		{
			UE_LOG(LogQVPlayerSkill, Warning, TEXT("Skill row %d: SkillObject \"%s\" %s; the skill gets no skill object"), Row.ID,
				*Looks.SkillObject, Class ? TEXT("is no skill class") : TEXT("does not load"));
			return nullptr;
		}
		return Class;
	}
}

// ---- Skill data ---------------------------------------------------------------------------------

const FSkillInfo* AQVPlayerCharacter::GetSkillInfo(int32 SkillID) const
{
	// The pointer leads into the player's or opponent's record, so use it at once and do not store
	// it. Null means that the side has no such skill, or that its data is not there.
	if (TeamID_ == 1)
	{
		FGameData* Data = UClientDataManager::GetGameData();
		return Data ? Data->GetSkillInfo(SkillID) : nullptr;
	}
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (!Player)
	{
		return nullptr;
	}
	for (const FSkillInfo& Info : Player->GetOpponentPlayer().Skills)
	{
		if (Info.ID == SkillID)
		{
			return &Info;
		}
	}
	return nullptr;
}

int32 AQVPlayerCharacter::GetSkillLevel(int32 SkillID) const
{
	if (TeamID_ == 1)
	{
		const FGameData* Data = UClientDataManager::GetGameData();
		return Data ? Data->GetSkillLevel(SkillID) : 0;
	}
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	// Level 0 stands for a skill without a record, the same answer as for missing game data.
	return Info ? Info->Level : 0;
}

// ---- The skill set ------------------------------------------------------------------------------

void AQVPlayerCharacter::AddSkillObjectFor(int32 SkillID, const FSkillRow& Row, const FSkillDTRow& Looks, TMap<int32, USkillBase*>& Previous)
{
	UClass* Class = SkillClassOf(Looks, Row);
	USkillBase* Kept = nullptr;
	// Takes the entry out of Previous whether or not the object is reused. What remains in that
	// map is what step 5 of UpdateSKillData destroys, so an object dealt with here escapes it.
	Previous.RemoveAndCopyValue(SkillID, Kept);
	// Reusing the object keeps its own state over a rebuild, such as the cool times
	// OnPassiveSkillTick sets on it. That holds only while the row still names the same class.
	if (IsValid(Kept) && Class && Kept->GetClass() == Class)
	{
		SkillObjects_.Add(SkillID, Kept);
		return;
	}
	// A kept object of another class is only dropped, not destroyed: whatever still holds it keeps
	// it, and nothing else does.
	if (Class)
	{
		USkillBase* Skill = NewObject<USkillBase>(this, Class);
		Skill->SetSkillData(this, Row.ID);
		SkillObjects_.Add(SkillID, Skill);
	}
}

// Rebuilds everything from the current slots. The old objects and ready times are copied first, as
// the containers are emptied before the slots are read; skills that stay in the set take theirs
// back from the copies.
void AQVPlayerCharacter::UpdateSKillData()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	// 1. What the previous set had.
	TMap<int32, USkillBase*> PreviousObjects = SkillObjects_;
	const TMap<int32, float> PreviousNext = NextSkillTime_;
	SlotBase_SkillIDs_.Empty();
	SkillTables_.Empty();
	StartSkillTime_.Empty();
	NextSkillTime_.Empty();
	SkillObjects_.Empty();
	PassiveSkills_.Empty();
	SkillAnimMontages_.Empty();

	// 2. The first use of a skill.
	const float Start = WorldNow(this) + GetGameServices().GetStageStartFirstSkillDelay();
	const float Factor = GetGameServices().GetFistSkillDelayFactor();

	// 3. The nine slots.
	FGameData* Data = TeamID_ == 1 ? UClientDataManager::GetGameData() : nullptr;
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	// The other side has no slot sets: position in its skill list serves as the slot number, and
	// entries past the ninth are not read.
	const TArray<FSkillInfo>* OpponentSkills = TeamID_ != 1 && Player ? &Player->GetOpponentPlayer().Skills : nullptr;
	TMap<int32, TSoftObjectPtr<UAnimMontage>> Montages;
	TArray<FSoftObjectPath> MontagePaths;
	TArray<int32> Toggles;
	for (int32 Slot = 0; Slot < NumSkillSlots; ++Slot)
	{
		const FSkillInfo* Info = nullptr;
		int32 SkillID = 0;
		if (TeamID_ == 1)
		{
			const TArray<int32>* Set = Data ? &SelectedSlotSet(Data->EquipInfo_) : nullptr;
			// A set shorter than nine entries reads as having empty slots at its end.
			SkillID = Set && Set->IsValidIndex(Slot) ? (*Set)[Slot] : 0;
			Info = SkillID != 0 && Data ? Data->GetSkillInfo(SkillID) : nullptr;
		}
		else if (OpponentSkills && OpponentSkills->IsValidIndex(Slot))
		{
			Info = &(*OpponentSkills)[Slot];
			SkillID = Info->ID;
		}
		if (SkillID == 0 || !Info)
		{
			SlotBase_SkillIDs_.Add(0);
			continue;
		}
		const FSkillRow* Row = Tables->SkillTable_Find_BySkillID(Info->ID, Info->AwakenLevel);
		const FSkillDTRow* Looks = Row ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
		// A row of group 5 is left out without a message; the warning is only for a skill whose
		// table row or looks row cannot be found.
		if (!Row || !Looks || Row->GroupID == 5)
		{
			if (!Looks)
			{
				UE_LOG(LogQVPlayerSkill, Warning, TEXT("Hero skill %d (awaken %d): %s; the slot is left out"), Info->ID, Info->AwakenLevel,
					Row ? *FString::Printf(TEXT("DT_Skills has no row %s"), *Row->DataName.ToString()) : TEXT("no skills-table row"));
			}
			continue;
		}
		// Left out of the slot order, so OverrideSkillSelect's walk over the slots does not put
		// the basic attack ahead of another skill.
		if (SkillID != BasicAttackSkillID)
		{
			SlotBase_SkillIDs_.Add(SkillID);
		}
		// Passive and toggle skills go into the passive registry only. Without an entry in
		// SkillTables_ they are refused by IsSkillable_Detail, and Skill_UseMP gives 0 for them.
		switch (Row->SkillType)
		{
		case ESkillType::Toggle_Active_Passive:
			RegisterPassiveSkill(*Row);
			// Only noted here: Update_ToggleSkillState needs the skill object, which is added
			// further down.
			Toggles.AddUnique(Row->SkillID);
			break;
		case ESkillType::Active_Passive:
			RegisterPassiveSkill(*Row);
			break;
		default:
		{
			// The basic attack counts as both kinds: its row is registered for passive effects and
			// also kept as a usable skill.
			if (Row->SkillID == BasicAttackSkillID)
			{
				RegisterPassiveSkill(*Row);
			}
			SkillTables_.Add(SkillID, *Row);
			StartSkillTime_.Add(SkillID, Start);
			const float* Kept = PreviousNext.Find(SkillID);
			// A skill that was in the previous set keeps its ready time, so changing slots does
			// not refresh it. For a new one, with a start of 5 s, a factor of 0.5 and a cool time
			// of 10 s, the first use comes at 5 + 0.5 * 10 = 10 s.
			NextSkillTime_.Add(SkillID, Kept ? *Kept : Start + Factor * Row->CoolTime);
			Montages.Add(SkillID, TSoftObjectPtr<UAnimMontage>(Looks->SkillMontage));
			if (!Looks->SkillMontage.IsEmpty())
			{
				MontagePaths.Add(FSoftObjectPath(Looks->SkillMontage));
			}
			break;
		}
		}
		AddSkillObjectFor(SkillID, *Row, *Looks, PreviousObjects);
	}

	// 4. The assist skills, which other skills switch on as instance skills.
	for (const int32 AssistID : AssistSkillIDs)
	{
		// Looked up at awaken level 1 whatever the hero's progress. They get an object but no row
		// in SkillTables_ here, so this step does not make them selectable.
		const FSkillRow* Row = Tables->SkillTable_Find_BySkillID(AssistID, 1);
		const FSkillDTRow* Looks = Row ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
		if (Row && Looks)
		{
			AddSkillObjectFor(AssistID, *Row, *Looks, PreviousObjects);
		}
	}

	// 5. What is left of the previous set is destroyed, unless the same object still runs as the
	// instance skill of its id, or is the active skill's.
	for (const auto& Entry : PreviousObjects)
	{
		USkillBase* Old = Entry.Value;
		if (!IsValid(Old) || Old == ActiveSKillObject || Instance_SkillObjects_.FindRef(Entry.Key) == Old)
		{
			continue;
		}
		Old->ConditionalBeginDestroy();
	}

	// 6. Toggle skills follow their switches.
	for (const int32 ToggleID : Toggles)
	{
		// Runs after the slots and the clean-up, when every object of the new set exists and can
		// be started or stopped.
		Update_ToggleSkillState(ToggleID);
	}

	// 7. The montages, on a later frame when there are any.
	if (MontagePaths.IsEmpty())
	{
		// With nothing to load the result is handed over within this call, so callers cannot rely
		// on the montages arriving later.
		OnAsyncSkillMontage(Montages);
		return;
	}
	const int32 Serial = GetAssetLoadSerial();
	FStreamableDelegate Done = FStreamableDelegate::CreateWeakLambda(this, [this, Serial, Montages]() {
		if (GetAssetLoadSerial() == Serial)
		{
			OnAsyncSkillMontage(Montages);
		}
	});
	UAssetManager::GetStreamableManager().RequestAsyncLoad(MontagePaths, MoveTemp(Done), FStreamableManager::DefaultAsyncLoadPriority,
		false, false, TEXT("ArrayDelegate"));
}

// Brings the skill object in line with the switch in the skill's record: on starts it with the
// recorded level and awaken level, off stops it. A skill without an object or a record is left as
// it is.
void AQVPlayerCharacter::Update_ToggleSkillState(int32 SkillID)
{
	USkillBase* Skill = FindSkillObject(SkillID);
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	if (!Skill || !Info)
	{
		return;
	}
	if (Info->bToggleOn)
	{
		Skill->StartSkill(Info->Level, Info->AwakenLevel);
	}
	else
	{
		Skill->StopSkill();
	}
}

// ---- Using a skill ------------------------------------------------------------------------------

int32 AQVPlayerCharacter::CalcSkillUseMP(const FSkillRow& Row, int32 Level)
{
	if (Row.MaxLevel <= 0)
	{
		// A row without a highest level would divide by zero: it costs its minimum.
		static TSet<int32> Warned;
		// The set lasts for the whole run, so each row warns once however often its cost is asked
		// for.
		if (!Warned.Contains(Row.ID))
		{
			Warned.Add(Row.ID);
			UE_LOG(LogQVPlayerSkill, Warning, TEXT("Skill row %d has MaxLevel %d; its MP cost is its MinUseMP %d"), Row.ID, Row.MaxLevel,
				Row.MinUseMP);
		}
		return Row.MinUseMP;
	}
	return UQVPlayerDataManager::Calcul_SkillUseMp(&Row, Level);
}

int32 AQVPlayerCharacter::Skill_UseMP(int32 SkillID) const
{
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	const FSkillRow* Row = SkillTables_.Find(SkillID);
	// 0 also stands for a skill that is unknown, so a cost of 0 does not prove that the skill can
	// be used; IsSkillable_Detail checks the table first for that reason.
	return Info && Row ? CalcSkillUseMP(*Row, Info->Level) : 0;
}

void AQVPlayerCharacter::SetActiveSkill(int32 SkillID)
{
	SkillID_ = SkillID;
	// Cleared before the checks, so when one of them returns early the previous skill's object
	// does not stay on as the active one.
	ActiveSKillObject = nullptr;
	const FSkillRow* Row = SkillTables_.Find(SkillID);
	USkillBase* Skill = FindSkillObject(SkillID);
	// For the basic attack the row held by its object takes precedence, which also lets it work
	// without an entry in SkillTables_.
	if (SkillID == BasicAttackSkillID && Skill && Skill->GetSkillRow())
	{
		Row = Skill->GetSkillRow();
	}
	if (!Row)
	{
		return;
	}
	const FSkillInfo* Info = GetSkillInfo(SkillID);
	if (!Info)
	{
		return;
	}
	if (Skill)
	{
		Skill->StartSkill(Info->Level, Info->AwakenLevel);
		ActiveSKillObject = Skill;
	}
	// UseMP only decides whether the skill costs anything; the amount comes from CalcSkillUseMP.
	// Whether the hero has enough MP is not tested here but in IsSkillable_Detail, before the
	// skill is chosen.
	if (Row->UseMP >= 1 && CharacterStatus)
	{
		CharacterStatus->SubCurrentMP(CalcSkillUseMP(*Row, Info->Level));
	}
}

bool AQVPlayerCharacter::IsAutoSkillMode() const
{
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	return Player && Player->IsAutoSkill();
}

bool AQVPlayerCharacter::IsSkillable(int32 SkillID) const
{
	// The other side's hero may use any skill. The own hero may use the one that was tapped, or
	// any skill while auto-skill mode is on.
	return TeamID_ != 1 || SkillID == Select_ActiveSkillID || IsAutoSkillMode();
}

bool AQVPlayerCharacter::IsSkillable_Detail(int32 SkillID) const
{
	if (!IsSkillable(SkillID) || !SkillTables_.Contains(SkillID))
	{
		return false;
	}
	// Without a status component the hero counts as having 0 MP, so only skills that cost nothing
	// pass.
	const int64 MP = CharacterStatus ? CharacterStatus->GetCurrentMP() : 0;
	if (MP < Skill_UseMP(SkillID))
	{
		return false;
	}
	const float* Next = NextSkillTime_.Find(SkillID);
	// A skill without a clock entry counts as not ready. The ready time itself is already allowed.
	return Next && WorldNow(this) >= *Next;
}

int32 AQVPlayerCharacter::GetSelectSkill(AQVCharacter*& OutTarget)
{
	// Asking about the basic attack tells whether the hero chooses for itself: it holds for the
	// other side, in auto-skill mode, or when the basic attack itself was tapped.
	if (IsSkillable(BasicAttackSkillID))
	{
		const int32 Chosen = GetSkillAvailable(OutTarget);
		// Cleared only after the choice, because OverrideSkillSelect gives a tapped skill first
		// place and reads it from this field.
		Select_ActiveSkillID = 0;
		return Chosen;
	}
	if (Select_ActiveSkillID != 0)
	{
		const int32 Tapped = Select_ActiveSkillID;
		// A tap on a skill outside the set is dropped. One that is only short of MP or still
		// cooling down is kept: basic attacks go on below, and the tap is used at the first choice
		// where the skill is ready.
		if (!SkillTables_.Contains(Tapped))
		{
			Select_ActiveSkillID = 0;
		}
		else if (IsSkillable_Detail(Tapped))
		{
			OutTarget = FindSkillTarget(Tapped, true, true);
			Select_ActiveSkillID = 0;
			return Tapped;
		}
	}
	OutTarget = FindSkillTarget(BasicAttackSkillID, true, true);
	return BasicAttackSkillID;
}

// Returns a position in SkillIDs, not a skill id. With candidates {30, 20} and slots {0, 20, 30}
// the answer is 1, since 20 comes first in slot order; if 30 was tapped it is 0. -1 means that
// neither the tap nor a slot is among the candidates.
int32 AQVPlayerCharacter::OverrideSkillSelect(const TArray<int32>& SkillIDs) const
{
	if (Select_ActiveSkillID != 0)
	{
		const int32 Index = SkillIDs.IndexOfByKey(Select_ActiveSkillID);
		if (Index != INDEX_NONE)
		{
			return Index;
		}
	}
	for (const int32 SlotID : SlotBase_SkillIDs_)
	{
		if (SlotID == 0)
		{
			continue;
		}
		const int32 Index = SkillIDs.IndexOfByKey(SlotID);
		if (Index != INDEX_NONE)
		{
			return Index;
		}
	}
	return -1;
}

// ---- The hero's passives ------------------------------------------------------------------------

void AQVPlayerCharacter::OnPostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count)
{
	Super::OnPostAttack(HitParam, Total, Count);
	const TArray<FSkillRow>* Rows = GetPassiveRows(EBSkillStat::Absorb_HP);
	if (!Rows || !(Total > QVUnitInt()) || !CharacterStatus)
	{
		return;
	}
	// Several rows do not add up; the strongest counts. With 2 and 3 percent and a maximum HP of
	// 1000, a hit heals 30. The amount of damage plays no part beyond having to be above zero.
	float Largest = 0.0f;
	for (const FSkillRow& Row : *Rows)
	{
		if (const FSkillEquipEffect* Effect = FindFirstEquipEffect(Row, EBSkillStat::Absorb_HP))
		{
			Largest = FMath::Max(Largest, Effect->GetValue(GetSkillLevel(Row.SkillID), EBSkillStat_Value::None));
		}
	}
	if (Largest > 0.0f)
	{
		// A share of the maximum HP per hit.
		const QVUnitInt Heal = QVUnitInt(CharacterStatus->GetMaxHP(false)) * (double(Largest) / 100.0);
		CharacterStatus->AddCurrentHP(FBigInteger(Heal));
	}
}

void AQVPlayerCharacter::OnPrev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim)
{
	Super::OnPrev_InstanceAttack(HitParam, Victim);
	// A missing victim leaves Rows null, so the test below stops before it reads the victim.
	const TArray<FSkillRow>* Rows = Victim ? GetPassiveRows(EBSkillStat::BloodOverHit) : nullptr;
	if (!Rows || !Victim->CharacterMesEffect || !Victim->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Blood))
	{
		return;
	}
	for (const FSkillRow& Row : *Rows)
	{
		const FSkillEquipEffect* Effect = FindFirstEquipEffect(Row, EBSkillStat::BloodOverHit);
		if (!Effect)
		{
			continue;
		}
		const int32 Level = GetSkillLevel(Row.SkillID);
		// Each row rolls for itself, so one attack can gain several extra hits.
		if (!RollChance(Effect->GetValue(Level, EBSkillStat_Value::None)))
		{
			continue;
		}
		// Full weight applies unless the script has an attack entry. The first such entry decides,
		// as a percentage: 150 becomes 1.5.
		float Weight = 1.0f;
		if (const FSkillScriptData* Script = Row.ScriptData.Find(int32(Effect->GetValue(Level, EBSkillStat_Value::ActionID))))
		{
			for (const FSkillScript_HitData& Hit : Script->HitDataList)
			{
				if (Hit.SkillType == ESkillScriptType::Att)
				{
					Weight = UQVSkillScript::GetHitDataValue(Hit, Level) / 100.0f;
					break;
				}
			}
			// The script's status effects join the main hit's list, while its damage is added as a
			// separate hit below.
			HitParam.HitData.MesList.Append(Script->CreateMesmerizedList(Level));
		}
		FSimpleHitData Extra;
		Extra.DamageType = Row.DamageType;
		Extra.DamageWeight = Weight;
		HitParam.AdditionalDamageHitData.Add(Extra);
	}
}

void AQVPlayerCharacter::OnPassiveSkillTick()
{
	const TArray<FSkillRow>* Rows = UTeamManager::Get() ? GetPassiveRows(EBSkillStat::AutoAdditionalAttack) : nullptr;
	if (!Rows)
	{
		return;
	}
	// A copy: an extra attack's hits may change the registry.
	const TArray<FSkillRow> Copy = *Rows;
	for (const FSkillRow& Row : Copy)
	{
		USkillBase* Skill = FindSkillObject(Row.SkillID);
		if (!Skill)
		{
			continue;
		}
		// These values hold for a row without the effect entry: action 1, no range limit and no
		// repeats.
		int32 ActionID = 1;
		float SearchRange = 0.0f;
		int32 IntervalCount = 0;
		float IntervalTime = 0.0f;
		if (const FSkillEquipEffect* Effect = FindFirstEquipEffect(Row, EBSkillStat::AutoAdditionalAttack))
		{
			const int32 Level = GetSkillLevel(Row.SkillID);
			const float Chance = Effect->GetValue(Level, EBSkillStat_Value::None);
			if (Skill->IsStillOnCoolDown(FailedRollKey))
			{
				// A failed roll blocks the next ones for a while.
				continue;
			}
			// A chance of 0 or less skips the roll and lets the attack through; only a positive
			// chance can fail and start the block.
			if (Chance > 0.0f && !RollChance(Chance))
			{
				Skill->SetCoolTime(FailedRollKey, FailedRollBlockSeconds);
				continue;
			}
			ActionID = int32(Effect->GetValue(Level, EBSkillStat_Value::ActionID));
			const float CoolTime = Effect->GetValue(Level, EBSkillStat_Value::CoolTime);
			SearchRange = Effect->GetValue(Level, EBSkillStat_Value::SearchRange);
			IntervalCount = int32(Effect->GetValue(Level, EBSkillStat_Value::IntervalCount));
			IntervalTime = Effect->GetValue(Level, EBSkillStat_Value::IntervalTime);
			if (CoolTime > 0.0f)
			{
				if (Skill->IsStillOnCoolDown(ActionID))
				{
					continue;
				}
				// Started before targets are looked for, so a tick that finds no enemy uses up the
				// cool time as well.
				Skill->SetCoolTime(ActionID, CoolTime);
			}
		}
		else
		{
			// Without an effect entry there is no chance or cool time to read, so the block time
			// itself sets the pace: at most one try every 10 seconds.
			if (Skill->IsStillOnCoolDown(FailedRollKey))
			{
				continue;
			}
			Skill->SetCoolTime(FailedRollKey, FailedRollBlockSeconds);
		}

		UTeamManager* Teams = UTeamManager::Get();
		const int32 EnemyTeam = Teams ? Teams->GetEnemyTeamID(TeamID_) : 0;
		TArray<AQVCharacter*> Targets;
		// A range of 0 or less means the whole enemy team. The list only answers whether there is
		// anyone to attack; it is not handed to the skill event.
		if (SearchRange > 0.0f)
		{
			GetCharacterWorld().GetRangeInCharacters(GetWorld(), SearchRange, EnemyTeam, FTransform(GetActorRotation(), GetActorLocation()), Targets);
		}
		else if (Teams)
		{
			Targets = Teams->GetCharacters(EnemyTeam);
		}
		if (Targets.IsEmpty())
		{
			continue;
		}
		Skill->bCreateHitUID = false;
		Skill->ApplySkillEvent(this, ActionID, true, Row.SkillID != BasicAttackSkillID, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		if (IntervalTime > 0.0f && IntervalCount >= 1)
		{
			// The repeats come on top of the first event: a count of 3 with an interval of 0.5
			// passes the times 0.5, 1.0 and 1.5, four events in all. The object is checked again
			// each round because an event may bring about its destruction.
			for (int32 K = 1; K <= IntervalCount && IsValid(Skill); ++K)
			{
				Skill->ApplySkillEvent(this, ActionID, true, false, IntervalTime * float(K), FVector::ZeroVector, FVector::ZeroVector);
			}
		}
	}
}
