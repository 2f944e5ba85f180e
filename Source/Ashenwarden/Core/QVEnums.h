// The game's shared enumerations: every enumeration that the game record, the shared records, the
// battle sync batch and the hit records use. Each one is declared with AW_ENUM, so its names can be
// looked up both ways (tables name enumerators in their columns, save games and the protocol may
// write them by name). The order of every list is part of the save and protocol formats: values
// are numbered from 0 in the order written, and new values must only ever go before MaxCount/Max
// where a list has one.
//
// The assignment kinds (EAssignmentKind) and the rankings (ERankContent) are declared with the system
// tables in Ashenwarden/Core/TableDefs.h.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

// Money kinds: the keys of the money map; also the names of tickets, pass flags and price kinds.
// AD_VIDEO30 (32) is the price kind of paying by watching an ad; Won and Dollar are real money.
AW_ENUM(EMoneyKind, uint8,
	None,
	SAPPHIRE,
	GOLD,
	ABRASIVE,
	SKILL_POINT,
	GROWTH_STONE,
	SHINING_STONE,
	SOUL_PIECE,
	SOUL_EQUIPCOST,
	TOPAZ,
	DRAGON_SOUL_STONE,
	SCROLL_SUMMON_WEAPON,
	SCROLL_SUMMON_ARMOR,
	SCROLL_SUMMON_SOUL,
	TICKET_RAID_DUNGEON,
	TICKET_DRAGON_RAID,
	TICKET_GOLD_DUNGEON,
	TICKET_TOWER_DUNGEON,
	TICKET_PVP,
	TICKET_DEFENSE_DUNGEON,
	TICKET_TREASURE_DUNGEON,
	TICKET_AWAKEN_DUNGEON,
	TICKET_TEMP_05,
	BATTLE_PASS,
	DAILY_PASS,
	LEVEL_PASS,
	OCCUPATION_PASS,
	SUBJUGATE_PASS,
	GOLD_PASS,
	WORLD_BOSS_PASS,
	DEFENCE_PASS,
	PVP_PASS,
	AD_VIDEO30,
	Won,
	Dollar,
	AWAKENING_STONE,
	RUNE_ENHANCE_STONE,
	EXPERIENCE_POINT,
	REMOVE_AD,
	AD_SUMMON_WEAPON,
	AD_SUMMON_ACCESSORY,
	AD_SUMMON_SOUL,
	ACHIEVEMENT_POINT,
	ACHIEVEMENT_POINT_WEAPON_PASS,
	ACHIEVEMENT_POINT_ACCESSORY_PASS,
	ACHIEVEMENT_POINT_SOUL_PASS,
	MONTHLY_SAPPHIRE,
	MONTHLY_DUNGEON,
	DRAGON_STONE,
	BATTLE_STONE,
	BATTLE_POINT,
	MONTHLY_BUFF,
	FREE7_SAPPHIRE,
	FREE7_DUNGEON,
	FREE7_BUFF,
	AD_SUMMON_ROULETTE,
	AD_SUMMON_BELT,
	AD_SUMMON_GLOVE,
	AD_SUMMON_WINGS,
	REMOVE_AD_DAY,
	AWAKEN_STONE,
	AWAKEN_POINT,
	EVENT_PAY_1,
	EVENT_PAY_2,
	EVENT_PAY_3,
	EVENT_PAY_4,
	EVENT_PAY_5,
	EVENT_PAY_6,
	EVENT_PAY_7,
	EVENT_PAY_8,
	EVENT_PAY_9,
	EVENT_PAY_10,
	MaxCount)

// Item categories of the items table.
AW_ENUM(EItemCategory, uint8,
	None,
	All,
	WEAPON,
	SOUL,
	EXPENDABLE,
	BOOTY,
	ARMOR,
	PET,
	ARTIFACT,
	STORE,
	MONEY,
	ACCESSORY,
	RUNE,
	GLOVE,
	BELT,
	WING,
	TREASURE,
	EVENT_STORE)

// Kinds of owned equipment and growth, as the game record's lookups by type know them.
AW_ENUM(EEquipType, uint8,
	None,
	Weapon,
	Accessory,
	Class,
	Rune,
	Soul,
	Skill,
	Passive,
	Belt,
	Glove,
	Wing,
	TreasureRing,
	TreasureNecklace,
	TreasureEarring)

// What a stage or a content is.
AW_ENUM(EBattleKind, uint8,
	None,
	StoryChapter,
	StoryStage,
	RaidChapter,
	RaidStage,
	DefenceStage,
	GoldStage,
	WorldBoss,
	Pvp,
	Advancement,
	OccupationWar,
	Treasure,
	Wings,
	AwakenStage)

// How a particle effect component returns to its pool.
AW_ENUM(EPSCPoolMethod, uint8,
	None,
	AutoRelease,
	ManualRelease,
	ManualRelease_OnComplete,
	FreeInPool)

// Object grades: eight tiers of four steps each. The number after the underscore is the step from
// the lowest grade (Low4_0 is 1, Immortal1_31 is 32).
AW_ENUM(EObjectGrade, uint8,
	None,
	Low4_0,
	Low3_1,
	Low2_2,
	Low1_3,
	Normal4_4,
	Normal3_5,
	Normal2_6,
	Normal1_7,
	Magic4_8,
	Magic3_9,
	Magic2_10,
	Magic1_11,
	Rare4_12,
	Rare3_13,
	Rare2_14,
	Rare1_15,
	Epic4_16,
	Epic3_17,
	Epic2_18,
	Epic1_19,
	Hero4_20,
	Hero3_21,
	Hero2_22,
	Hero1_23,
	Myth4_24,
	Myth3_25,
	Myth2_26,
	Myth1_27,
	Immortal4_28,
	Immortal3_29,
	Immortal2_30,
	Immortal1_31,
	MaxCount)

// The shape a hit covers.
AW_ENUM(EHitCollisionShape, uint8,
	None,
	Box,
	Sphere,
	Capsule,
	Sector)

// The hero's trainable stats; also the index of the trained-level list of the game record.
AW_ENUM(EEnhanceLevel, uint8,
	None,
	AttackPower,
	MagicPower,
	HP,
	HPRegen,
	MP,
	CriticalChance_P,
	CriticalDamage_P,
	MPRegen,
	FatalChance_P,
	FatalDamage_P,
	PenetrationArmor,
	PenetrationMagicResist,
	Armor,
	MagicResist,
	PenetrationDamage,
	MagicPenetrationDamage,
	SuperCriticalChance_P,
	SuperCriticalDamage_P,
	SpecialHP_P,
	SuperHP_P,
	ArmorAdd_P,
	MagicResistAdd_P,
	FatalAttackPower_P,
	FatalMagicPower_P,
	Max)

// The effect of an expendable; the buff kinds key the running buffs of the game record.
AW_ENUM(EExpendableType, uint8,
	None,
	DICE,
	TOMBSTONE,
	BUFF_WEAPON_DROP_ADD,
	BUFF_EXP_ADD,
	BUFF_GOLD_ADD,
	BUFF_ABRASIVE_ADD,
	BUFF_ACCESSORY_DROP_ADD,
	NAME_CHANGE,
	HUNT_REWARD_GOLD,
	HUNT_REWARD_ABRASIVE,
	HUNT_REWARD_AWAKENING_STONE,
	HUNT_REWARD_EXP,
	HUNT_REWARD_GROWTH_STONE,
	HUNT_REWARD_BOOTY,
	TREASURE_CHEST,
	MAX)

// The attribute kind of a costume's rolled attribute line. Only the empty kind has a name; the
// value is kept as it was stored.
AW_ENUM(EAttrKind, uint8,
	None)

// Claim state of a mission or a mission-pass step.
AW_ENUM(EMissionState, uint8,
	None,
	ING,
	Complete,
	Finish)

// The period of a product's buy limit.
AW_ENUM(EDateKind, uint8,
	None,
	Day,
	Week,
	Month,
	Forever,
	MaxCount)

// The summon families.
AW_ENUM(ESummonItemKind, uint8,
	None,
	Weapon,
	Accessory,
	Class,
	Soul,
	Artifact,
	Roulette,
	Glove,
	Belt,
	MaxCount)

// Added abilities rolled for skills and for advancement.
AW_ENUM(EAddAbilityKind, uint8,
	None,
	AttackPower,
	CriticalDamage,
	HP,
	HP_Regen,
	MP,
	MP_Regen,
	AddGold,
	AddAbrasive,
	AddEXP,
	MagicPower,
	MaxCount)

// Damage of a hit.
AW_ENUM(EDamageType, uint8,
	None,
	Physical,
	Physical_IgnoreDefense,
	Heal,
	Flame,
	Freeze,
	Magic)

AW_ENUM(EDamageElementalType, uint8,
	None,
	Flame,
	Freeze)

// What a target killed by a hit does.
AW_ENUM(EDeathActionType, uint8,
	None,
	Explosion)

AW_ENUM(ECharacterCategory, uint8,
	None,
	Player,
	Pet,
	Soul,
	Monster,
	ShadowPlayer,
	DefenceSymbol,
	ServerPlayer)

// Crowd control.
AW_ENUM(EMesmerizedState, uint8,
	None,
	Flame,
	Blood,
	Electronic,
	Frost,
	Slow,
	Darkness,
	Stun,
	Freeze,
	Airborne,
	Charm,
	Panic)

// Buff kinds. Four kinds follow Max, so Max does not bound them.
AW_ENUM(ECharacterBuffType, uint8,
	None,
	DefDebuff,
	RegDebuff,
	Provocation,
	MAX_HP,
	Absorb_HP,
	Hit_Block,
	ATT_Up,
	ATT_SPD,
	Dodge_Up,
	SOUL_MAX_HP,
	FireAura,
	ScaleUp,
	SplitSword,
	Bomb,
	RaidBossDefenceUp,
	Max,
	SHIELD,
	SKILL_ACTIVE,
	ACC_ATT_SPD,
	Blocking_Stack)

AW_ENUM(EBuffDurationType, uint8,
	HasDuration,
	Infinite,
	Instance)

// Surface kinds of hit effects and sounds.
AW_ENUM(EPhyMaterialType, uint8,
	Skin,
	Metal,
	Stone,
	Freeze,
	Flame,
	Monster,
	MaxCount)

// How the player signed in.
AW_ENUM(ELoginType, uint8,
	None,
	Guest,
	Google,
	Apple)

// The stats of a soul and the percentage stats of awakening, as their tables and the stat names
// know them.
AW_ENUM(ESoulStat, uint8, None = 0, HP = 1, HPRegen = 2, MP = 3, MPRegen = 4, AttackPower = 5, MagicPower = 6,
	CriticalDamage = 7, FatalDamage = 8, Max = 9)
AW_ENUM(EAwaken_Stat, uint8, None = 0, AttackPower_P = 1, MagicPower_P = 2, HP_P = 3, HP_Regen_P = 4, Max = 5)

// The player's server group (shard), sent as a layer code at login and account creation.
AW_ENUM(ESelectServer, uint8, None = 0, Dev = 1, Layer1 = 2, Layer2 = 3, Layer3 = 4, Layer4 = 5, Layer5 = 6, Layer6 = 7, Layer7 = 8, Layer8 = 9, Layer9 = 10)

// The kind of level the game instance is in.
AW_ENUM(ESceneType, uint8, Login = 0, Battle = 1, Arena = 2, HighEndArena = 3)

// Where a request of a screen or feature stands.
AW_ENUM(EServerState, uint8, None = 0, Success = 1, SuccessSend = 2, SuccessRecv = 3, Waiting = 4, WaitingSend = 5,
	WaitingRecv = 6, ResultSuccess = 7, ResultError = 8)

// Where the current guide quest stands.
AW_ENUM(EGuideQuestState, uint8, None = 0, Progressing = 1, Complete = 2, ResWait = 3, Finish = 4)

// The answer of a growth, summon, advertisement or store check. Each name but Success and None is
// also the key of its text in the error-message string table (ErrorMsgStrings).
AW_ENUM(ECommonErrCode, uint8,
	Success = 0,
	None = 1,
	NotMaxLevel = 2,
	Level_Max = 3,
	LackMaterial = 4,
	LackMoney = 5,
	LackSkillPoint = 6,
	AdSummon_WaitTime = 7,
	AdSummon_CountOver = 8,
	AdLoadFail = 9,
	Product_No_MarketData = 10,
	Product_Buy_Fail = 11,
	Product_Buy_Fail_Native = 12,
	Product_No_MarketItemInfo = 13,
	Lock_OpenContent = 14,
	Chance_Fail = 15)

// The popups of rewards the player receives (offline time, attendance, the daily deliveries of the
// subscriptions) and of a few other events, in the order the player data's popup queue knows them.
AW_ENUM(ERewardPopup, uint8,
	None,
	Offline,
	Daily,
	NewMember,
	Monthly_Dungeon,
	Monthly_Sapphire,
	Monthly_RemoveAd,
	Monthly_Buff,
	Free7_Dungeon,
	Free7_Sapphire,
	Free7_Buff,
	RewardAcquisition,
	Purchase,
	Mail_Receive,
	Ranking,
	LimitedTimeProduct,
	Ratings)

// Whether a store product may be bought now: Can, over the limit of its period (Day, Week or Month),
// or Have (bought for ever, or a subscription that is held). None: no such product.
AW_ENUM(EBuyState, uint8,
	None,
	Can,
	DayMaxOver,
	WeekMaxOver,
	MonthMaxOver,
	Have,
	MaxCount)

// The hints of the hero's speech bubble.
AW_ENUM(ESpeechState, uint8,
	None = 0,
	NeedToAccuracy = 1,
	NeedToAttackPower = 2,
	NeedToMP = 3,
	NeedToHP = 4,
	OccupationSuccess = 5,
	MagicPowerExplanation = 6,
	SubjugationChallenge = 7,
	EquipSkill = 8,
	Dungeon_Defense = 9,
	Dungeon_Dragon = 10,
	Dungeon_Gold = 11,
	Dungeon_PVP = 12,
	Max = 13)

// The costume slots of the hero.
AW_ENUM(ECostumeKind, uint8,
	None = 0,
	Weapon = 1,
	Hair = 2,
	Dress = 3,
	Accessories = 4,
	MaxCount = 5)

// The red-dot keys of the menus, tabs and list entries. A parent key comes before its children;
// MaxCount is not a key.
AW_ENUM(EIndicateMenuKind, uint8,
	None = 0,
	Character = 1,
	Character_Growth = 2,
	Character_Growth_LevelUp = 3,
	Character_Skill = 4,
	Character_Skill_New = 5,
	Character_Skill_AddAbility = 6,
	Character_Passive = 7,
	Character_Passive_New = 8,
	Character_Passive_LevelUp = 9,
	Character_Advancement = 10,
	Character_Advancement_Class = 11,
	Character_Advancement_Class_Best = 12,
	Character_Advancement_AddAbility = 13,
	Character_Advancement_Challenge = 14,
	Character_Awaken = 15,
	Character_MyInfo = 16,
	Bag = 17,
	Bag_Equip = 18,
	Bag_Weapon = 19,
	Bag_Weapon_Best = 20,
	Bag_Accessory = 21,
	Bag_Accessory_Best = 22,
	Bag_Glove = 23,
	Bag_Glove_Best = 24,
	Bag_Belt = 25,
	Bag_Belt_Best = 26,
	Bag_Rune = 27,
	Bag_Making = 28,
	Bag_Making_Item = 29,
	Bag_Making_Rune = 30,
	Bag_Expendables = 31,
	Bag_Artifact = 32,
	Bag_Treasure = 33,
	Bag_TreasureRing = 34,
	Bag_TreasureNecklace = 35,
	Bag_TreasureEarring = 36,
	Bag_Wing = 37,
	Bag_Wing_Best = 38,
	Aide = 39,
	Aide_Soul = 40,
	Aide_Soul_Best = 41,
	Aide_Pet = 42,
	Battle = 43,
	Battle_Story = 44,
	Battle_Raid = 45,
	Battle_Dungeon = 46,
	Battle_Gold = 47,
	Battle_Defence = 48,
	Battle_Dragon = 49,
	Battle_PVP = 50,
	Battle_Treasure = 51,
	Battle_Wings = 52,
	Battle_Awaken = 53,
	Picture = 54,
	Picture_Monster = 55,
	Picture_Collection = 56,
	Store = 57,
	Store_Summon = 58,
	Store_Summon_WeaponAD = 59,
	Store_Summon_AccessoryAD = 60,
	Store_Summon_GloveAD = 61,
	Store_Summon_BeltAD = 62,
	Store_Item = 63,
	Store_Item_PVP = 64,
	Store_Item_WorldBoss = 65,
	Store_Item_Awaken = 66,
	Store_Package = 67,
	Store_Package_Limited = 68,
	Store_Package_Growth = 69,
	Store_Package_Best = 70,
	Store_Money = 71,
	Store_Ad = 72,
	Ranking = 73,
	Mail = 74,
	Assignment = 75,
	Assignment_Daily = 76,
	Assignment_Loop = 77,
	AssignmentPoint = 78,
	AssignmentPoint_Weapon = 79,
	AssignmentPoint_Accessory = 80,
	AssignmentPoint_Soul = 81,
	MissionPass = 82,
	MissionPass_Daily = 83,
	MissionPass_Battle = 84,
	MissionPass_Level = 85,
	MissionPass_Occupation = 86,
	GuideQuest = 87,
	Roulette = 88,
	MaxCount = 89)

// The main-menu keys: the pages whose remembered tab and sub-tab the UI definitions keep (one
// entry of the tab cursor lists per key, all inside their 50 entries), and the start-open request
// of the main menu bar. Every page that remembers a tab has a key of its own; the places between
// the named keys are unused.
AW_ENUM(EMainMenuName, uint8,
	None = 0,
	ViewMore = 1,
	Inventory = 2,
	Reinforce = 3,
	Store = 4,
	Battle = 5,
	Summon = 6,
	Aide = 7,
	Class = 8,
	Making = 9,
	Equip = 10,
	Option = 11,
	MissionPass = 12,
	WeaponDetail = 13,
	AccessoryDetail = 14,
	GloveDetail = 15,
	BeltDetail = 16,
	Ranking = 17,
	TreasureRingDetail = 18,
	TreasureNecklaceDetail = 19,
	TreasureEarringDetail = 20,
	ArmorDetail = 21,
	Treasure = 22,
	Collection_Equip = 23,
	Picture = 28,
	Skill = 39,
	AchievementsPoint = 41,
	MXX_Close = 43,
	MaxCount = 44)

// How an AI search picks among the candidates it found.
AW_ENUM(EAI_SearchSelectType, uint8,
	Nearest,
	Random)
