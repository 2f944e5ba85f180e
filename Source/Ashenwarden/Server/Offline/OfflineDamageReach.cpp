#include "Ashenwarden/Server/Offline/OfflineDamageReach.h"

#include <cmath>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"

namespace
{
	constexpr int32 BasicAttackSkillID = 11;
	// What an automatic additional attack without its effect does: action 1 every 10 seconds.
	constexpr double DefaultAutoCoolTime = 10.0;

	const FSkillEquipEffect* FirstEffect(const FSkillRow& Row, EBSkillStat Kind)
	{
		for (const FSkillEquipEffect& Effect : Row.EquipEffectData)
		{
			if (Effect.StatType == Kind)
			{
				return &Effect;
			}
		}
		return nullptr;
	}

	// A script formula at a level, at the top (bMost) or the bottom of its random terms: the server
	// reads the formulas without drawing from the game's random stream.
	double Formula(const TMap<ESkillValueType, float>& Terms, int32 Level, bool bMost)
	{
		if (Terms.Num() == 0)
		{
			return 0.0;
		}
		double Value = double(Terms.FindRef(ESkillValueType::SLvMul)) * double(Level) + double(Terms.FindRef(ESkillValueType::Fixed)) +
			double(Terms.FindRef(ESkillValueType::None));
		if (const float* Rand = Terms.Find(ESkillValueType::Rand))
		{
			Value += bMost ? FMath::Max(double(*Rand), 0.0) : FMath::Min(double(*Rand), 0.0);
		}
		if (const float* RandInt = Terms.Find(ESkillValueType::RandInt); RandInt && bMost)
		{
			Value += FMath::Max(std::trunc(double(*RandInt)), 0.0);
		}
		return Value;
	}

	double Property(const FSkillScript_HitData& Entry, ESkillValueDataType Key, int32 Level, bool bMost)
	{
		const FSkillScript_ValueData* Data = Entry.PropertyMap.Find(Key);
		return Data ? Formula(Data->ValueMap, Level, bMost) : 0.0;
	}

	double EffectValue(const FSkillEquipEffect& Effect, EBSkillStat_Value Key, int32 Level, bool bMost)
	{
		const FSkillScript_ValueData* Data = Effect.PropertyMap.Find(Key);
		return Data ? Formula(Data->ValueMap, Level, bMost) : 0.0;
	}

	// One skill as an attacker has it: its row at its awaken level and its level.
	struct FOwnedSkill
	{
		const FSkillRow* Row = nullptr;
		int32 Level = 0;
	};

	// The damage weight of one hit of an action (the sum of its attack entries, in hundredths), and
	// how many hits one use of it lands on one target: its projectiles and their groups, its
	// multi-hits, and its repeats over the entry's time.
	struct FActionHits
	{
		double Weight = 0.0;
		double Hits = 1.0;
	};

	FActionHits ActionOf(const FSkillRow& Row, int32 ActionID, int32 Level)
	{
		FActionHits Out;
		const FSkillScriptData* Script = Row.ScriptData.Find(ActionID);
		if (!Script)
		{
			Script = Row.ScriptData.Find(1);
		}
		if (!Script)
		{
			return Out;
		}
		double Shoot = 1.0, Groups = 1.0, Multi = 1.0, Repeats = 1.0;
		for (const FSkillScript_HitData& Entry : Script->HitDataList)
		{
			const double Value = Formula(Entry.ValueMap, Level, true);
			switch (Entry.SkillType)
			{
			case ESkillScriptType::Att:
			{
				Out.Weight += FMath::Max(Value, 0.0) * 0.01;
				const double Time = Property(Entry, ESkillValueDataType::Time, Level, true);
				if (Time > 0.0)
				{
					const double Interval = Property(Entry, ESkillValueDataType::TimeInterval, Level, false);
					Repeats = 1.0 + std::floor(Time / FMath::Max(Interval, FOfflineDamageReach::FastestRepeatSeconds));
				}
				break;
			}
			case ESkillScriptType::Shoot: Shoot = FMath::Max(Value, 1.0); break;
			case ESkillScriptType::ShootGroup: Groups = FMath::Max(Value, 1.0); break;
			case ESkillScriptType::Multi_Hit: Multi = FMath::Max(Value, 1.0); break;
			default: break;
			}
		}
		Out.Hits = Shoot * Groups * Multi * Repeats;
		return Out;
	}

	// How often something of the cool-down can be done in the time: once at the start, then once a
	// cool-down (every skill is ready when a content run starts).
	double UsesIn(double Seconds, double CoolTime)
	{
		return 1.0 + std::floor(Seconds / FMath::Max(CoolTime, FOfflineDamageReach::FastestRepeatSeconds));
	}

	// Hits counted by their weight: each class is a number of hits of one weight (a skill's, an
	// attacker's basic attacks), each hit rolling its own criticals.
	using FHitClass = FOfflineDamageReach::FHitClass;
	struct FHitTally
	{
		TArray<FHitClass> Classes;

		void Add(double N, double W)
		{
			if (N > 0.0 && W > 0.0)
			{
				Classes.Add({N, W});
			}
		}
		// Another attacker's hits, each at Share of its weight.
		void Add(const FHitTally& Other, double Share)
		{
			for (const FHitClass& Class : Other.Classes)
			{
				Add(Class.Count, Class.Weight * Share);
			}
		}
		double Count() const
		{
			double N = 0.0;
			for (const FHitClass& Class : Classes)
			{
				N += Class.Count;
			}
			return N;
		}
		double Weight() const
		{
			double W = 0.0;
			for (const FHitClass& Class : Classes)
			{
				W += Class.Count * Class.Weight;
			}
			return W;
		}
	};

	// The hits one attacker lands in the time: its basic attacks (weight 1, one per attack time),
	// every active skill as often as its cool-down allows, and what its passive effects add
	// (automatic additional attacks on their cool-down; additional attacks and damage riding on its
	// hits).
	FHitTally HitsOf(const TArray<FOwnedSkill>& Skills, double AttackSpeed, double Seconds)
	{
		FHitTally Out;
		const double Attacks = 1.0 + std::floor(Seconds * FMath::Max(AttackSpeed, 0.0));
		double BasicHits = 1.0;
		TArray<FHitClass> Riding;
		double RidingDamage = 0.0;
		for (const FOwnedSkill& Skill : Skills)
		{
			const FSkillRow& Row = *Skill.Row;
			switch (Row.SkillType)
			{
			case ESkillType::Active:
			case ESkillType::Passive:
			case ESkillType::Soul_Active:
			case ESkillType::DefaultAttack:
				if (Row.SkillID == BasicAttackSkillID)
				{
					// Its hits weigh 1 whatever its script says; its projectiles and repeats count.
					BasicHits = ActionOf(Row, 1, Skill.Level).Hits;
				}
				else
				{
					const FActionHits Action = ActionOf(Row, 1, Skill.Level);
					Out.Add(UsesIn(Seconds, double(Row.CoolTime)) * Action.Hits, Action.Weight);
				}
				break;
			default: break;
			}
			if (Row.SkillType != ESkillType::Active_Passive && Row.SkillType != ESkillType::Toggle_Active_Passive && Row.SkillID != BasicAttackSkillID)
			{
				continue;
			}
			if (const FSkillEquipEffect* Auto = FirstEffect(Row, EBSkillStat::AutoAdditionalAttack))
			{
				const int32 ActionID = int32(EffectValue(*Auto, EBSkillStat_Value::ActionID, Skill.Level, true));
				const double CoolTime = EffectValue(*Auto, EBSkillStat_Value::CoolTime, Skill.Level, false);
				const double Interval = EffectValue(*Auto, EBSkillStat_Value::IntervalTime, Skill.Level, true);
				const double Repeats = Interval > 0.0 ? FMath::Max(std::floor(EffectValue(*Auto, EBSkillStat_Value::IntervalCount, Skill.Level, true)), 0.0) : 0.0;
				const FActionHits Action = ActionOf(Row, ActionID, Skill.Level);
				Out.Add(UsesIn(Seconds, CoolTime > 0.0 ? CoolTime : DefaultAutoCoolTime) * (1.0 + Repeats) * Action.Hits, Action.Weight);
			}
			if (const FSkillEquipEffect* Extra = FirstEffect(Row, EBSkillStat::AdditionalAttack))
			{
				const FActionHits Action = ActionOf(Row, int32(EffectValue(*Extra, EBSkillStat_Value::ActionID, Skill.Level, true)), Skill.Level);
				const double CoolTime = EffectValue(*Extra, EBSkillStat_Value::CoolTime, Skill.Level, false);
				if (CoolTime > 0.0)
				{
					Out.Add(UsesIn(Seconds, CoolTime) * Action.Hits, Action.Weight);
				}
				else
				{
					// Fired by every hit it rides on (its own hits carry no hit id and fire nothing).
					Riding.Add({Action.Hits, Action.Weight});
				}
			}
			if (const FSkillEquipEffect* Extra = FirstEffect(Row, EBSkillStat::AdditionalDamage))
			{
				const int32 ActionID = FMath::Max(int32(EffectValue(*Extra, EBSkillStat_Value::ActionID, Skill.Level, true)), 1);
				const FActionHits Action = ActionOf(Row, ActionID, Skill.Level);
				// Each extra entry adds the hit's base damage to the running sum and scales the sum by its
				// weight (1 when its action names none).
				RidingDamage = (RidingDamage + 1.0) * (Action.Weight > 0.0 ? Action.Weight : 1.0);
			}
		}
		Out.Add(Attacks * BasicHits, 1.0);
		// What rides on every hit: extra damage (the hit's base again per entry, whatever the hit's
		// weight; its criticals scale it too), and further hits of their own, which carry nothing.
		const double Ridden = Out.Count();
		for (FHitClass& Class : Out.Classes)
		{
			Class.Weight += RidingDamage;
		}
		for (const FHitClass& Extra : Riding)
		{
			Out.Add(Ridden * Extra.Count, Extra.Weight);
		}
		return Out;
	}

	// The hero's skills: the basic attack and every skill of the four skill sets the record owns.
	TArray<FOwnedSkill> HeroSkills(const FGameData& Record, const UTableManager& Tables)
	{
		TArray<FOwnedSkill> Out;
		TArray<int32> Seen;
		auto Add = [&](int32 SkillID)
		{
			const FSkillInfo* Info = SkillID != 0 ? Record.SkillInfos_.Find(SkillID) : nullptr;
			if (!Info || Seen.Contains(SkillID))
			{
				return;
			}
			Seen.Add(SkillID);
			if (const FSkillRow* Row = Tables.SkillTable_Find_BySkillID(SkillID, Info->AwakenLevel))
			{
				Out.Add({Row, Info->Level});
			}
		};
		Add(BasicAttackSkillID);
		for (int32 Group = 0; Group < 4; ++Group)
		{
			for (const int32 SkillID : Record.EquipInfo_.GetActiveSkillSlots(Group))
			{
				Add(SkillID);
			}
		}
		return Out;
	}

	// A worn soul's skills, at the levels its record holds (the table's starting levels for a soul
	// the record has no entry of, as the soul fights then).
	TArray<FOwnedSkill> SoulSkills(const FSoulInfoRow& Soul, const FSoulInfo* Info, const UTableManager& Tables)
	{
		TArray<FOwnedSkill> Out;
		for (const auto& Entry : Soul.Skill_ID_AwakenLevel)
		{
			const FSkillInfo* Skill = Info ? Info->SkillInfos.Find(Entry.Key) : nullptr;
			const int32 Awaken = Skill ? Skill->AwakenLevel : Entry.Value;
			const int32 Level = Skill ? Skill->Level : 1;
			if (const FSkillRow* Row = Tables.SkillTable_Find_BySkillID(Entry.Key, Awaken))
			{
				Out.Add({Row, Level});
			}
		}
		return Out;
	}

	// The most a defence can give way: no defence at all against the hero's penetration (the factor
	// of an armour below the penetration), or the bonus against any armour above it.
	double DefenceFactor(double Penetration, double PenetrationDamage, double AddAgainstArmour)
	{
		const double Through = Penetration > 0.0 ? (1.0 + Penetration / (Penetration + 10000.0)) * FMath::Max(PenetrationDamage, 1.0) : 1.0;
		return FMath::Max(Through, FMath::Max(AddAgainstArmour, 1.0));
	}

	// The circular ease-in-out the damage spread is drawn through.
	double Ease(double X)
	{
		const double Y = X < 0.5 ? 2.0 * X : 2.0 * X - 2.0;
		const double Root = std::sqrt(FMath::Max(1.0 - Y * Y, 0.0));
		return X < 0.5 ? 0.5 * (1.0 - Root) : 0.5 * (1.0 + Root);
	}

	// The top of the damage spread against a target of the dodge: the spread is drawn between the
	// eased points around the accuracy's share of accuracy and dodge.
	double SpreadTop(double Min, double Max, int64 Accuracy, int64 Dodge)
	{
		double T = 1.0;
		if (Accuracy + Dodge > 0)
		{
			const double Share = double(Accuracy) / double(Dodge + Accuracy);
			T = FMath::Clamp(FMath::Max(Ease(Share - 0.2), Ease(Share + 0.2)), 0.0, 1.0);
		}
		return FMath::Max(Min + (Max - Min) * T, 0.0);
	}

	// The chance that a hit lands on a target of the dodge: a dodge above the accuracy takes 70 of
	// every 100 hits (less as the accuracy nears it, in whole hundredths).
	double LandChance(int64 Accuracy, int64 Dodge)
	{
		if (Dodge <= Accuracy)
		{
			return 1.0;
		}
		const int64 Share = Accuracy + Dodge != 0 ? Accuracy / (Accuracy + Dodge) : 0;
		return FMath::Clamp(double(Share + 30) / 100.0, 0.0, 1.0);
	}

	// The basic attack's weight on the hero's attack and magic power (its first attack entry).
	double BasicAttackWeight(const FGameData& Record, const UTableManager& Tables)
	{
		const FSkillInfo* Info = Record.SkillInfos_.Find(BasicAttackSkillID);
		const FSkillRow* Row = Info && Info->Level >= 1 ? Tables.SkillTable_Find_BySkillID(BasicAttackSkillID, Info->AwakenLevel) : nullptr;
		const FSkillScriptData* Script = Row ? Row->ScriptData.Find(1) : nullptr;
		if (Script)
		{
			for (const FSkillScript_HitData& Hit : Script->HitDataList)
			{
				if (Hit.SkillType == ESkillScriptType::Att)
				{
					return FMath::Max(1.0, Formula(Hit.ValueMap, Info->Level, true) * 0.01);
				}
			}
		}
		return 1.0;
	}
}

double FOfflineDamageReach::LuckySum(const TArray<FHitClass>& Classes, const TArray<FOutcome>& Outcomes, double Odds)
{
	double Mean = 0.0;
	double All = 0.0;
	double Heaviest = 0.0;
	double Most = 0.0;
	double Sure = 0.0;
	for (const FOutcome& Outcome : Outcomes)
	{
		if (Outcome.Chance > 0.0 && Outcome.Multiplier > 0.0)
		{
			Mean += Outcome.Chance * Outcome.Multiplier;
			Most = FMath::Max(Most, Outcome.Multiplier);
			Sure += Outcome.Chance;
		}
	}
	for (const FHitClass& Class : Classes)
	{
		All += Class.Count * Class.Weight;
		Heaviest = FMath::Max(Heaviest, Class.Weight);
	}
	Mean *= All;
	All *= Most;
	if (All <= 0.0 || Mean <= 0.0)
	{
		return 0.0;
	}
	if (Odds >= 1.0)
	{
		return Mean;
	}
	// The sum passes X with odds of at most exp(K(T) - T X) for every T above 0, K being the log of
	// the sum's moment generating function (the moment bound), so the least (K(T) + L) / T over T is
	// a sum the odds keep it below. One bound over every outcome of every hit: the heavy kinds are
	// held at their own odds inside the sum, not each at the odds on its own and added up.
	const double L = -std::log(FMath::Max(Odds, 1e-300));
	const double Never = FMath::Max(1.0 - Sure, 0.0);
	auto Bound = [&](double T)
	{
		double K = 0.0;
		for (const FHitClass& Class : Classes)
		{
			const double Top = T * Class.Weight * Most;
			double Term = 0.0;
			if (Top < 30.0)
			{
				// log(sum of p e^X), near 0 for a small T: kept exact with expm1 and log1p.
				double Sum = 0.0;
				for (const FOutcome& Outcome : Outcomes)
				{
					if (Outcome.Chance > 0.0 && Outcome.Multiplier > 0.0)
					{
						Sum += Outcome.Chance * std::expm1(T * Class.Weight * Outcome.Multiplier);
					}
				}
				Term = std::log1p(Sum);
			}
			else
			{
				// The same, shifted by the largest exponent to stay finite.
				double Sum = Never * std::exp(-Top);
				for (const FOutcome& Outcome : Outcomes)
				{
					if (Outcome.Chance > 0.0 && Outcome.Multiplier > 0.0)
					{
						Sum += Outcome.Chance * std::exp(T * Class.Weight * Outcome.Multiplier - Top);
					}
				}
				Term = Top + std::log(Sum);
			}
			K += Class.Count * Term;
		}
		return (K + L) / T;
	};
	// The bound is least at one T, and falls then rises about it: a golden-section search over its
	// logarithm, from a tiny step to one far past any sum's own scale.
	const double Scale = Heaviest * Most;
	double Low = std::log(1e-12 / Scale);
	double High = std::log(1e3 / Scale);
	constexpr double Golden = 0.6180339887498949;
	double A = High - Golden * (High - Low);
	double B = Low + Golden * (High - Low);
	double FA = Bound(std::exp(A));
	double FB = Bound(std::exp(B));
	for (int32 Step = 0; Step < 200; ++Step)
	{
		if (FA < FB)
		{
			High = B;
			B = A;
			FB = FA;
			A = High - Golden * (High - Low);
			FA = Bound(std::exp(A));
		}
		else
		{
			Low = A;
			A = B;
			FA = FB;
			B = Low + Golden * (High - Low);
			FB = Bound(std::exp(B));
		}
	}
	return FMath::Clamp(FMath::Min(FA, FB), Mean, All);
}

FOfflineDamageReach FOfflineDamageReach::Of(UQVPlayerDataManager& Manager, const UTableManager& Tables, float TimeLimit, const TArray<int64>& TargetDodges)
{
	const FGameData& Record = Manager.GetGameData();
	// The attack speed reads the skill set's attack-speed effects, as the hero's stats do.
	Manager.Skill_UpdateStat();

	// The target's dodges (it may change them as the run goes on) against the hero's accuracy, which
	// the souls borrow: the most hits land and the spread tops out against whichever allows most.
	const int64 Accuracy = Manager.Calcul_Accuracy();
	double Land = 0.0;
	double Spread = 0.0;
	for (const int64 Dodge : TargetDodges.IsEmpty() ? TArray<int64>({0}) : TargetDodges)
	{
		Land = FMath::Max(Land, LandChance(Accuracy, Dodge));
		Spread = FMath::Max(Spread, SpreadTop(double(Manager.Calcul_MinDamage_P()), double(Manager.Calcul_MaxDamage_P()), Accuracy, Dodge));
	}

	// One hit of weight 1: the larger power with the basic attack's weight, the top of the spread and
	// the most of both defences.
	QVUnitInt Power = Manager.Calcul_AttackPower();
	const QVUnitInt Magic = Manager.Calcul_MagicPower();
	if (Power < Magic)
	{
		Power = Magic;
	}
	double Factor = BasicAttackWeight(Record, Tables);
	Factor *= Spread;
	Factor *= DefenceFactor(Manager.Calcul_PenetrationArmor(), Manager.Calcul_PenetrationDamage(), Manager.Calcul_ArmorAdd());
	Factor *= DefenceFactor(Manager.Calcul_PenetrationMagicResist(), Manager.Calcul_MagicPenetrationDamage(), Manager.Calcul_MagicResistAdd());
	FOfflineDamageReach Out;
	Out.PerHit = Power * Factor;

	// The hits: the hero's, then each worn soul's at its character's attack speed and its share of
	// the hero's attack.
	const double Seconds = double(FMath::Max(TimeLimit, 0.0f)) + EndSlackSeconds;
	FHitTally Hits = HitsOf(HeroSkills(Record, Tables), Manager.Calcul_AttackSpeed(), Seconds);
	for (int32 Slot = 1; Slot <= FEquipInfo::SoulSlotNum; ++Slot)
	{
		const int32 SoulID = Manager.Soul_GetEquipID(1, Slot);
		const FSoulInfoRow* Soul = SoulID != 0 ? Tables.SoulsInfo_Find(SoulID) : nullptr;
		const FCharacterRow* Character = Soul ? Tables.CharacterTable_Find(Soul->CharacterID) : nullptr;
		if (Character)
		{
			const double Share = FMath::Max(double(FMath::Max(Character->BaseAttackDamage, Character->BaseMagicDamage)), 0.0);
			Hits.Add(HitsOf(SoulSkills(*Soul, Manager.Soul_FindInfo(SoulID), Tables), double(Character->AttackSpeed), Seconds), Share);
		}
	}
	Out.Hits = Hits.Count();
	Out.WeightedHits = Hits.Weight();

	// What lands of the weighted hits and what their criticals make of them: each kind lands only
	// after the one before, each hit rolling its own (a chance of 0.99 or more always lands, as the
	// game's roll takes it), and multiplies the hit by its damage. The sum is taken as high as a
	// run passes it once in OneRunIn, with the record's own odds.
	auto Chance = [](double C) { return float(C) >= 0.99f ? 1.0 : FMath::Clamp(C, 0.0, 1.0); };
	const double Critical = FMath::Max(Manager.Calcul_CriticalDamage(), 1.0);
	const double Fatal = FMath::Max(Manager.Calcul_FatalDamage(), 1.0);
	const double Super = FMath::Max(Manager.Calcul_SuperCriticalDamage(), 1.0);
	const double CriticalChance = Land * Chance(Manager.Calcul_CriticalChance());
	const double FatalChance = CriticalChance * Chance(Manager.Calcul_FatalChance());
	const double SuperChance = FatalChance * Chance(Manager.Calcul_SuperCriticalChance());
	Out.Outcomes = {
		{Land - CriticalChance, 1.0},
		{CriticalChance - FatalChance, Critical},
		{FatalChance - SuperChance, Critical * Fatal},
		{SuperChance, Critical * Fatal * Super},
	};
	const double Lucky = LuckySum(Hits.Classes, Out.Outcomes, 1.0 / OneRunIn);
	Out.CriticalFactor = Out.WeightedHits > 0.0 ? Lucky / Out.WeightedHits : 1.0;
	Out.Damage = FBigInteger(Out.PerHit * (Out.WeightedHits * Out.CriticalFactor * Margin));
	return Out;
}

FOfflineDamageReach FOfflineDamageReach::OfContent(
	UQVPlayerDataManager& Manager, const UTableManager& Tables, float TimeLimit, const TArray<int64>& TargetDodges, int32 StageTypeIndex)
{
	FOfflineDamageReach Best = Of(Manager, Tables, TimeLimit, TargetDodges);
	FGameData& Record = Manager.GetGameData();
	const FContentSetting Setting = Manager.GetContentSetting(StageTypeIndex);
	int32& SkillSet = Record.EquipInfo_.Select_ActiveSkillSlot;
	int32& SkillGroup = Record.SkillAddAbilityGroups_.SelectGroupIndex;
	int32& AdvancementGroup = Record.AdvancementFAddAbilityGroups_.SelectGroupIndex;
	if (SkillSet == Setting.SkillEquipIndex && SkillGroup == Setting.SkillAddAbilityIndex && AdvancementGroup == Setting.AdvancementAddAbilityIndex)
	{
		return Best;
	}
	const int32 Kept[3] = {SkillSet, SkillGroup, AdvancementGroup};
	SkillSet = Setting.SkillEquipIndex;
	SkillGroup = Setting.SkillAddAbilityIndex;
	AdvancementGroup = Setting.AdvancementAddAbilityIndex;
	const FOfflineDamageReach WithSetting = Of(Manager, Tables, TimeLimit, TargetDodges);
	SkillSet = Kept[0];
	SkillGroup = Kept[1];
	AdvancementGroup = Kept[2];
	Manager.Skill_UpdateStat();
	return Best.Damage < WithSetting.Damage ? WithSetting : Best;
}

FOfflineDamageReach FOfflineDamageReach::OfStage(UQVPlayerDataManager& Manager, UTableManager& Tables, int32 StageID, int32 StageTypeIndex)
{
	constexpr int32 WorldBossType = 4;
	const FStageRow* Stage = Tables.StageTable_FindOrAdd(StageID);
	TArray<int64> Dodges = {Stage ? Stage->Dodge : 0};
	if (StageTypeIndex == WorldBossType)
	{
		for (const FWorldBossStageInfoRow* Phase : Tables.WorldBossStageInfo_GetList())
		{
			if (Phase)
			{
				Dodges.Add(Phase->Dodge);
			}
		}
	}
	return OfContent(Manager, Tables, Stage ? Stage->TimeLimit : 0.0f, Dodges, StageTypeIndex);
}
