// Conversion helpers, the integer-to-name caches, the sector tests, the Bezier point and the
// chance draw on the game's own generator.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Core/QVUtil.h"

namespace
{
	// Compares static conversion, name-cache, geometry and chance helpers with tables of expected
	// values. The name caches and the chance generator live as long as the process, so their tests
	// measure the change around a call, or replay a fresh generator to the same position, instead
	// of counting on an untouched start. The stage conversion reads its kind from an installable
	// service: one test runs with none installed, the next installs a scripted one for its own
	// scope. The chance tests rest on one rule, that a draw takes two generator outputs, whatever
	// its argument.
	TEST(ConvertUtil, EnumToStringByEnumerationName)
	{
		EXPECT_EQ(UQVConvertUtil::EnumToString(TEXT("EMoneyKind"), 32), TEXT("AD_VIDEO30"));
		EXPECT_EQ(UQVConvertUtil::EnumToString(TEXT("EBattleKind"), 13), TEXT("AwakenStage"));
		EXPECT_EQ(UQVConvertUtil::EnumToString(TEXT("EAssignmentKind"), 44), TEXT("Daily_Complete"));
		// A value without an enumerator and an enumeration name that does not exist both give an
		// empty string, so a caller cannot tell the two failures apart.
		EXPECT_EQ(UQVConvertUtil::EnumToString(TEXT("EMoneyKind"), 200), TEXT(""));
		EXPECT_EQ(UQVConvertUtil::EnumToString(TEXT("ENoSuchEnum"), 0), TEXT(""));
	}

	TEST(ConvertUtil, SharedEnumerationsHaveTheirValues)
	{
		// The count includes the MaxCount entry itself: values 0 to 72 make 73 entries.
		EXPECT_EQ(StaticEnum<EMoneyKind>()->NumEnums(), 73);
		EXPECT_EQ(int32(EMoneyKind::AD_VIDEO30), 32);
		EXPECT_EQ(int32(EMoneyKind::Won), 33);
		EXPECT_EQ(int32(EMoneyKind::AWAKEN_POINT), 61);
		EXPECT_EQ(int32(EMoneyKind::EVENT_PAY_1), 62);
		EXPECT_EQ(int32(EMoneyKind::EVENT_PAY_10), 71);
		EXPECT_EQ(int32(EMoneyKind::MaxCount), 72);
		// The number at the end of a grade name is one less than its value: Rare4_12 is 13 and
		// Immortal1_31 is 32. Code that takes the suffix for the value is off by one.
		EXPECT_EQ(int32(EObjectGrade::Low4_0), 1);
		EXPECT_EQ(int32(EObjectGrade::Rare4_12), 13);
		EXPECT_EQ(int32(EObjectGrade::Epic4_16), 17);
		EXPECT_EQ(int32(EObjectGrade::Immortal1_31), 32);
		EXPECT_EQ(int32(EObjectGrade::MaxCount), 33);
		EXPECT_EQ(int32(EEnhanceLevel::FatalMagicPower_P), 24);
		EXPECT_EQ(int32(EExpendableType::TREASURE_CHEST), 15);
		// Max is not the highest value of this enumeration. Blocking_Stack lies beyond it at 20,
		// so an array sized by Max has no element for it.
		EXPECT_EQ(int32(ECharacterBuffType::Max), 16);
		EXPECT_EQ(int32(ECharacterBuffType::Blocking_Stack), 20);
		EXPECT_EQ(int32(EMesmerizedState::Panic), 11);
		EXPECT_EQ(int32(EItemCategory::EVENT_STORE), 17);
		EXPECT_EQ(int32(EEquipType::TreasureEarring), 13);
		// Names are found ignoring case, as the tables write them.
		EItemCategory Category = EItemCategory::None;
		// Category starts as None, so the check after this one also shows that the out parameter
		// was written.
		EXPECT_TRUE(StringToEnum(TEXT("weapon"), Category));
		EXPECT_EQ(Category, EItemCategory::WEAPON);
	}

	TEST(ConvertUtil, HitShapeToCollisionShape)
	{
		// One record serves all the shapes below and keeps its other dimensions, so each check
		// also shows that a shape reads just the fields that belong to it. Radius, half height and
		// box sides are all different numbers, which makes a mixed-up field or axis visible.
		FHitCollision Hit;
		Hit.Radius = 300.0f;
		Hit.HalfHeight = 40.0f;
		Hit.BoxHalfExtent = FVector(3.0, 7.0, 5.0);

		Hit.ShapeType = EHitCollisionShape::Box;
		FCollisionShape Shape = UQVConvertUtil::HitCollisionToCollisionShape(Hit);
		EXPECT_TRUE(Shape.IsBox());
		EXPECT_EQ(Shape.GetBox(), FVector(3.0, 7.0, 5.0));

		Hit.ShapeType = EHitCollisionShape::Sphere;
		Shape = UQVConvertUtil::HitCollisionToCollisionShape(Hit);
		EXPECT_TRUE(Shape.IsSphere());
		EXPECT_FLOAT_EQ(Shape.GetSphereRadius(), 300.0f);

		Hit.ShapeType = EHitCollisionShape::Capsule;
		Shape = UQVConvertUtil::HitCollisionToCollisionShape(Hit);
		EXPECT_TRUE(Shape.IsCapsule());
		EXPECT_FLOAT_EQ(Shape.GetCapsuleRadius(), 300.0f);
		EXPECT_FLOAT_EQ(Shape.GetCapsuleHalfHeight(), 40.0f);

		// A sector of 90 degrees: the sphere of radius 300 x sin(45 degrees).
		Hit.ShapeType = EHitCollisionShape::Sector;
		Hit.Angle = 90.0f;
		Shape = UQVConvertUtil::HitCollisionToCollisionShape(Hit);
		EXPECT_TRUE(Shape.IsSphere());
		EXPECT_NEAR(Shape.GetSphereRadius(), 212.13f, 0.01f);
		// Exact comparison on purpose: the half angle, the radian factor and the sine are all
		// taken in float. Doing the same sum in double could change the last bit and fail here,
		// though the tolerance check above would still pass.
		EXPECT_EQ(Shape.GetSphereRadius(), 300.0f * std::sin(90.0f * 0.5f * 0.017453292f));

		// None and the value 7 have no shape of their own; both fall through to the line shape
		// even though the record still holds a radius and a box.
		for (EHitCollisionShape NoShape : {EHitCollisionShape::None, EHitCollisionShape(7)})
		{
			Hit.ShapeType = NoShape;
			EXPECT_TRUE(UQVConvertUtil::HitCollisionToCollisionShape(Hit).IsLine());
		}
	}

	TEST(ConvertUtil, PoolMethodsKeepTheirPosition)
	{
		const UEnum* Particle = StaticEnum<EPSCPoolMethod>();
		// Both enumerations must have the same length before the walk by index means anything. An
		// entry added to one of them stops the test here; an entry moved or renamed shows up as a
		// differing value or name in the loop.
		ASSERT_EQ(Particle->NumEnums(), StaticEnum<ENCPoolMethod>()->NumEnums());
		for (int32 i = 0; i < Particle->NumEnums(); ++i)
		{
			const EPSCPoolMethod Method = EPSCPoolMethod(Particle->GetValueByIndex(i));
			const ENCPoolMethod Niagara = UQVConvertUtil::Convert_PSCPoolToNCPool(Method);
			EXPECT_EQ(int32(Niagara), int32(Method));
			EXPECT_EQ(EnumToString(Niagara), EnumToString(Method));
		}
	}

	// Tables, save games and the protocol may name any value: every name of every shared enumeration
	// must lead back to its own value, whatever the case.
	TEST(ConvertUtil, EveryEnumeratorIsFoundByItsName)
	{
		// The list is kept by hand, so a newly shared enumeration is covered once it is added
		// here.
		for (const UEnum* Enum : {StaticEnum<EMoneyKind>(), StaticEnum<EItemCategory>(), StaticEnum<EEquipType>(),
				 StaticEnum<EBattleKind>(), StaticEnum<EPSCPoolMethod>(), StaticEnum<EObjectGrade>(),
				 StaticEnum<EHitCollisionShape>(), StaticEnum<EEnhanceLevel>(), StaticEnum<EExpendableType>(),
				 StaticEnum<EMissionState>(), StaticEnum<EDateKind>(), StaticEnum<ESummonItemKind>(),
				 StaticEnum<EAddAbilityKind>(), StaticEnum<EDamageType>(), StaticEnum<EDamageElementalType>(),
				 StaticEnum<EDeathActionType>(), StaticEnum<ECharacterCategory>(), StaticEnum<EMesmerizedState>(),
				 StaticEnum<ECharacterBuffType>(), StaticEnum<EBuffDurationType>(), StaticEnum<EPhyMaterialType>(),
				 StaticEnum<ELoginType>(), StaticEnum<EAssignmentKind>(), StaticEnum<ERankContent>()})
		{
			SCOPED_TRACE(*Enum->GetName());
			for (int32 i = 0; i < Enum->NumEnums(); ++i)
			{
				const FString Name = Enum->GetNameStringByIndex(i);
				const int64 Value = Enum->GetValueByIndex(i);
				EXPECT_FALSE(Name.IsEmpty());
				EXPECT_EQ(Enum->GetValueByNameString(Name.ToLower()), Value) << *Name;
				// The way back from value to name can give one name per value, so two enumerators
				// sharing a value would fail here for the second of them.
				EXPECT_EQ(UQVConvertUtil::EnumToString(Enum->GetName(), int32(Value)), Name);
			}
		}
	}

	TEST(ConvertUtil, MoneyKindNamesInOrder)
	{
		// Chosen positions pin the order: an enumerator inserted between two anchors pushes the
		// later ones up by one, and they fail with their number in the message.
		const TPair<int32, const char*> Anchors[] = {{0, "None"}, {1, "SAPPHIRE"}, {2, "GOLD"}, {22, "TICKET_TEMP_05"},
			{31, "PVP_PASS"}, {32, "AD_VIDEO30"}, {33, "Won"}, {34, "Dollar"}, {38, "REMOVE_AD"}, {48, "DRAGON_STONE"},
			{59, "REMOVE_AD_DAY"}, {60, "AWAKEN_STONE"}, {61, "AWAKEN_POINT"}, {62, "EVENT_PAY_1"}, {71, "EVENT_PAY_10"},
			{72, "MaxCount"}};
		for (const auto& Anchor : Anchors)
		{
			EXPECT_EQ(EnumToString(EMoneyKind(Anchor.Key)), FString(Anchor.Value)) << Anchor.Key;
		}
		EMoneyKind Kind = EMoneyKind::None;
		EXPECT_TRUE(StringToEnum(TEXT("event_pay_7"), Kind));
		// EVENT_PAY_1 is 62, so the seventh of the row is 62 + 6 = 68.
		EXPECT_EQ(int32(Kind), 68);
	}

	TEST(ConvertUtil, GradeNamesAreCached)
	{
		const int32 Before = UQVConvertUtil::GetGradeNameCacheNum();
		const FName Seven = UQVConvertUtil::Grade_IntToName(7);
		EXPECT_EQ(Seven.ToString(), TEXT("7"));
		const int32 After = UQVConvertUtil::GetGradeNameCacheNum();
		// Another call in this process may have cached 7 already, so the count grows by one or not
		// at all. The repeated request below must then leave it exactly where it is.
		EXPECT_LE(After, Before + 1);
		EXPECT_EQ(UQVConvertUtil::Grade_IntToName(7), Seven);
		EXPECT_EQ(UQVConvertUtil::GetGradeNameCacheNum(), After);
		EXPECT_EQ(UQVConvertUtil::Grade_IntToName(-3).ToString(), TEXT("-3"));
	}

	TEST(ConvertUtil, NameToIntIsCached)
	{
		const FName Twelve = UQVUtil::GetNameToInt(12);
		EXPECT_EQ(Twelve.ToString(), TEXT("12"));
		// Read after the first request, so it does not matter whether 12 was cached before this
		// test ran.
		const int32 Cached = UQVUtil::GetNameToIntCacheNum();
		EXPECT_EQ(UQVUtil::GetNameToInt(12), Twelve);
		EXPECT_EQ(UQVUtil::GetNameToIntCacheNum(), Cached);
		EXPECT_EQ(UQVUtil::GetNameToInt(-7).ToString(), TEXT("-7"));
		EXPECT_EQ(UQVUtil::GetNameToInt(42).ToString(), TEXT("42"));
	}

	// One row of the grade table. The money kind is no column because the loop passes GOLD for
	// each row.
	struct FGradeCase
	{
		int32 Grade;
		EItemCategory Category;
		EObjectGrade Expected;
	};

	TEST(ConvertUtil, GradeToObjectGrade)
	{
		// Equipment categories keep the number, souls multiply it by 4 (3 gives 12, 7 gives 28),
		// and pets and money give None. The result is cut to one byte: 257 leaves 1, 65 x 4 = 260
		// leaves 4, and -1 leaves 255. 2147483647 x 4 wraps to -4, whose low byte is 252.
		const FGradeCase Cases[] = {
			{3, EItemCategory::WEAPON, EObjectGrade::Low2_2},
			{3, EItemCategory::ARMOR, EObjectGrade(3)},
			{31, EItemCategory::ACCESSORY, EObjectGrade(31)},
			{5, EItemCategory::GLOVE, EObjectGrade(5)},
			{5, EItemCategory::BELT, EObjectGrade(5)},
			{3, EItemCategory::SOUL, EObjectGrade(12)},
			{7, EItemCategory::SOUL, EObjectGrade(28)},
			{3, EItemCategory::PET, EObjectGrade::None},
			{3, EItemCategory::MONEY, EObjectGrade::None},
			// Cut to the low 8 bits.
			{257, EItemCategory::WEAPON, EObjectGrade(1)},
			{65, EItemCategory::SOUL, EObjectGrade(4)},
			{-1, EItemCategory::WEAPON, EObjectGrade(255)},
			{2147483647, EItemCategory::SOUL, EObjectGrade(252)},
		};
		for (const FGradeCase& C : Cases)
		{
			SCOPED_TRACE(C.Grade);
			EXPECT_EQ(UQVConvertUtil::Grade_IntToEObjectGrade(C.Grade, C.Category, EMoneyKind::GOLD), C.Expected);
		}
	}

	struct FCategoryCase
	{
		EItemCategory Category;
		EMoneyKind Money;
		EEquipType Expected;
	};

	TEST(ConvertUtil, ItemCategoryToEquipType)
	{
		// The money kind matters for the MONEY category: SKILL_POINT becomes Skill there, while
		// the same kind with PET gives None. Armor maps to Class, and treasures and wings have no
		// equip type through this conversion.
		const FCategoryCase Cases[] = {
			{EItemCategory::WEAPON, EMoneyKind::None, EEquipType::Weapon},
			{EItemCategory::SOUL, EMoneyKind::None, EEquipType::Soul},
			{EItemCategory::ARMOR, EMoneyKind::None, EEquipType::Class},
			{EItemCategory::ACCESSORY, EMoneyKind::None, EEquipType::Accessory},
			{EItemCategory::RUNE, EMoneyKind::None, EEquipType::Rune},
			{EItemCategory::GLOVE, EMoneyKind::None, EEquipType::Glove},
			{EItemCategory::BELT, EMoneyKind::None, EEquipType::Belt},
			{EItemCategory::MONEY, EMoneyKind::SKILL_POINT, EEquipType::Skill},
			{EItemCategory::MONEY, EMoneyKind::GOLD, EEquipType::None},
			{EItemCategory::PET, EMoneyKind::SKILL_POINT, EEquipType::None},
			{EItemCategory::TREASURE, EMoneyKind::None, EEquipType::None},
			{EItemCategory::WING, EMoneyKind::None, EEquipType::None},
		};
		for (const FCategoryCase& C : Cases)
		{
			SCOPED_TRACE(*EnumToString(C.Category));
			EXPECT_EQ(UQVConvertUtil::Convert_EItemCategoryToEEquipType(C.Category, C.Money), C.Expected);
		}
	}

	TEST(ConvertUtil, BattleKindToStageTypeIndex)
	{
		// Index 0 is shared by None, the story kinds, RaidChapter, Treasure and Wings, so a 0 does
		// not tell a caller whether the kind was unknown or merely has no index of its own.
		const TPair<EBattleKind, int32> Cases[] = {
			{EBattleKind::None, 0},
			{EBattleKind::StoryChapter, 0},
			{EBattleKind::StoryStage, 0},
			{EBattleKind::RaidChapter, 0},
			{EBattleKind::RaidStage, 1},
			{EBattleKind::DefenceStage, 2},
			{EBattleKind::GoldStage, 3},
			{EBattleKind::WorldBoss, 4},
			{EBattleKind::Pvp, 5},
			{EBattleKind::Advancement, 6},
			{EBattleKind::OccupationWar, 7},
			{EBattleKind::Treasure, 0},
			{EBattleKind::Wings, 0},
			{EBattleKind::AwakenStage, 8},
		};
		for (const auto& C : Cases)
		{
			SCOPED_TRACE(*EnumToString(C.Key));
			EXPECT_EQ(UQVConvertUtil::Convert_BattleKind_To_StageTypeIndex(C.Key), C.Value);
		}
		// Without a battle stage manager a stage has no kind.
		EXPECT_EQ(UQVConvertUtil::Convert_StageID_To_StageTypeIndex(100101), 0);
	}

	// A stage's type index follows the kind the battle stage manager gives that stage.
	TEST(ConvertUtil, StageIDToStageTypeIndexAsksTheStageManager)
	{
		// Gives fixed kinds for a few stage ids. The expected indices below can come from these
		// answers alone, which shows that the conversion does not work the kind out of the id.
		struct FStages final : IQVBattleStageServices
		{
			EBattleKind GetBattleKind(int32 StageID) const override
			{
				switch (StageID)
				{
				case 100101: return EBattleKind::RaidStage;
				case 400000: return EBattleKind::GoldStage;
				case 300000: return EBattleKind::Pvp;
				case 101: return EBattleKind::StoryStage;
				default: return EBattleKind::None;
				}
			}
		} Stages;
		// Stages is declared before the scope, so it is destroyed after it and stays valid for as
		// long as it is installed.
		const TScopedQVServices<IQVBattleStageServices> Scope(Stages);
		// Stages 101 and 7 both end at 0, the first as a story stage, the second because the
		// manager answers None.
		const TPair<int32, int32> Cases[] = {{100101, 1}, {400000, 3}, {300000, 5}, {101, 0}, {7, 0}};
		for (const auto& C : Cases)
		{
			EXPECT_EQ(UQVConvertUtil::Convert_StageID_To_StageTypeIndex(C.Key), C.Value) << C.Key;
		}
	}

	TEST(ConvertUtil, DateTexts)
	{
		// Text that cannot be read gives a time of 0 ticks, not an error. The last case has the
		// right form but names February 30, which no calendar has, and ends at 0 as well.
		EXPECT_EQ(UQVConvertUtil::Convert_String_To_DateTime(TEXT("")).GetTicks(), 0);
		EXPECT_EQ(UQVConvertUtil::Convert_String_To_DateTime(TEXT("not a date")).GetTicks(), 0);
		EXPECT_EQ(UQVConvertUtil::Convert_String_To_DateTime(TEXT("2024-03-09 07:05:00")), FDateTime(2024, 3, 9, 7, 5, 0));
		EXPECT_EQ(UQVConvertUtil::Convert_String_To_DateTime(TEXT("2024-02-30 00:00:00")).GetTicks(), 0);
	}

	TEST(MathUtil, SectorTests)
	{
		// The angle passed is half the opening, in radians, measured from the +X axis: with 45
		// degrees a direction at exactly 45 degrees is still inside, one at 90 degrees is not.
		const float QuarterPi = 0.785398163f;
		// Exactly 45 degrees: the float cosine equals the float dot product.
		EXPECT_TRUE(UQVMathUtil::IsInSector(QuarterPi, FVector(1.0, 1.0, 0.0)));
		EXPECT_FALSE(UQVMathUtil::IsInSector(QuarterPi, FVector(0.0, 1.0, 0.0)));
		// Height is ignored. With Z counted, this direction would stand about 87 degrees away from
		// +X and miss the narrow sector.
		EXPECT_TRUE(UQVMathUtil::IsInSector(0.1f, FVector(5.0, 0.0, 100.0)));
		EXPECT_FALSE(UQVMathUtil::IsInSector(0.1f, FVector(-5.0, 0.0, 0.0)));
		// A direction of (almost) zero length passes only thresholds of 0 or below.
		EXPECT_TRUE(UQVMathUtil::IsInSector_V2(0.0f, FVector(0.0, 0.0, 7.0)));
		// The vector points along +X, yet at this length it counts as zero and gives a dot product
		// of 0 instead of 1, which is below 0.01.
		EXPECT_FALSE(UQVMathUtil::IsInSector_V2(0.01f, FVector(1e-5, 0.0, 0.0)));
		// This form takes the cosine itself as the threshold. -1 is the cosine of 180 degrees, so
		// even a direction straight backwards passes.
		EXPECT_TRUE(UQVMathUtil::IsInSector_V2(-1.0f, FVector(-3.0, 0.0, 0.0)));
	}

	TEST(MathUtil, BezierPoint)
	{
		const TArray<FVector2D> Points = {FVector2D(0.0, 0.0), FVector2D(1.0, 2.0), FVector2D(2.0, 0.0)};
		EXPECT_EQ(UQVMathUtil::GetBezierCurv3Point(Points, 0.0f), FVector2D(0.0, 0.0));
		EXPECT_EQ(UQVMathUtil::GetBezierCurv3Point(Points, 1.0f), FVector2D(2.0, 0.0));
		// The weights at one half are 0.25, 0.5 and 0.25: X is 0.5 x 1 + 0.25 x 2 = 1 and Y is 0.5
		// x 2 = 1. The curve passes below the middle control point.
		EXPECT_EQ(UQVMathUtil::GetBezierCurv3Point(Points, 0.5f), FVector2D(1.0, 1.0));
		// Fewer than three points give the zero vector, not the middle (1.5, 1.5) of the two.
		EXPECT_EQ(UQVMathUtil::GetBezierCurv3Point({FVector2D(1.0, 1.0), FVector2D(2.0, 2.0)}, 0.5f), FVector2D(0.0, 0.0));
		EXPECT_EQ(UQVMathUtil::GetBezierCurv3Point({}, 0.5f), FVector2D(0.0, 0.0));
	}

	// The first outputs of MT19937 seeded with 1729, computed independently of the standard library.
	const uint32 SeedSequence[] = {911214221u, 2673937510u, 1112474867u, 3239237157u, 1819012629u, 2081533310u,
		3090920515u, 862427021u};

	TEST(MathUtil, ChanceGeneratorIsSeededWith1729)
	{
		// Checks the engine of the standard library against the fixed numbers first, since the
		// replays in the later tests rely on it.
		std::mt19937 Fresh(UQVMathUtil::RandomSeed);
		for (uint32 Expected : SeedSequence)
		{
			EXPECT_EQ(uint32(Fresh()), Expected);
		}
		// The game's generator stands exactly where a fresh one would after the draws made so far,
		// whatever ran before in this process.
		std::mt19937 Replay(UQVMathUtil::RandomSeed);
		// The draw count must be in raw 32-bit outputs, not in chance draws, because discard skips
		// outputs.
		Replay.discard(UQVMathUtil::GetGeneratorDrawCount());
		EXPECT_TRUE(Replay == UQVMathUtil::GetGenerator());
	}

	TEST(MathUtil, EachChanceDrawTakesTwoOutputs)
	{
		// Certain, impossible, out-of-range and NaN chances must use up outputs like an ordinary
		// one. A shortcut for 0 or 1 would shift the result of every later draw.
		for (float P : {0.0f, 1.0f, -3.0f, 7.0f, 0.5f, NAN})
		{
			const uint64 Before = UQVMathUtil::GetGeneratorDrawCount();
			UQVMathUtil::BernoulliDistribution(P);
			EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Before + 2);
		}
		std::mt19937 Replay(UQVMathUtil::RandomSeed);
		Replay.discard(UQVMathUtil::GetGeneratorDrawCount());
		EXPECT_TRUE(Replay == UQVMathUtil::GetGenerator());
	}

	TEST(MathUtil, ChanceDrawsFollowTheSequence)
	{
		// Never below 0, always at 1.
		for (int32 i = 0; i < 200; ++i)
		{
			// These 400 draws move the shared generator on by 800 outputs, so the copy for the
			// replay has to be taken after the loop.
			EXPECT_FALSE(UQVMathUtil::BernoulliDistribution(0.0f));
			EXPECT_TRUE(UQVMathUtil::BernoulliDistribution(1.0f));
		}
		// Each draw compares the canonical double of the next two outputs (low word first).
		std::mt19937 Replay = UQVMathUtil::GetGenerator();
		for (int32 i = 0; i < 64; ++i)
		{
			const double R0 = double(uint32(Replay()));
			const double R1 = double(uint32(Replay()));
			// Two 32-bit outputs form one 64-bit number, R0 + R1 x 2^32, which is divided by 2^64.
			const double U = (R0 + R1 * 4294967296.0) / 18446744073709551616.0;
			const float P = (i % 2) ? 0.5f : 0.25f;
			// The replay copy and the game's generator stay in step because each side takes two
			// outputs per turn. The chances 0.25 and 0.5 are exact in binary, so widening them to
			// double does not move the threshold.
			EXPECT_EQ(UQVMathUtil::BernoulliDistribution(P), U < double(P)) << i;
		}
	}

	TEST(MathUtil, FirstDrawsOfALaunch)
	{
		// The draws of a launch, as the seed fixes them: canonical values 0.6226, 0.7542, 0.4846,
		// 0.2008 for the first four draws.
		const double FirstValues[] = {0.6225745915929225, 0.7541936722721482, 0.48464474045287864, 0.20079943857147847};
		// A local engine stands in for the start of a launch, since the game's own generator has
		// already moved on in this process.
		std::mt19937 Fresh(UQVMathUtil::RandomSeed);
		for (double Expected : FirstValues)
		{
			const double R0 = double(uint32(Fresh()));
			const double R1 = double(uint32(Fresh()));
			// The second output of a pair carries the leading digits: 2673937510 / 2^32 is about
			// 0.62257, the first expected value, and 911214221 changes just the digits far behind.
			EXPECT_DOUBLE_EQ((R0 + R1 * 4294967296.0) / 18446744073709551616.0, Expected);
		}
	}
}
