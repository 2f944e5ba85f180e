// A full login answer: every key of the whole record, with values that tell the positions apart.
// The tests and the login benchmark read it. Item 1000001 is meant to be a MONEY row of kind
// RUNE_ENHANCE_STONE (the tests write that row); 7009, the equipped armour, is not owned.
#pragma once

#include <string>

namespace LoginSample
{
	// Returns one complete login answer as JSON text, ready to be parsed or scripted as a server's
	// message. Session, player and time stand at the top level, while player_info nests the
	// sections of the record. Most sections are strings of comma-separated entries whose fields
	// are split by colons, so a reader finds a value by its position alone. Changing an entry's
	// place or value can therefore break whatever compares against it. Each call builds a new
	// std::string from the same literal, so callers share no state.
	inline std::string FullAnswer()
	{
		// The raw literal ends at the first closing parenthesis followed by a quote, so no value
		// may hold that pair. Several values are edge cases to keep: player_id is 2^32 + 5, which
		// a 32-bit read would cut to 5, and the first money value is too large for 64 bits. The
		// later money values are their position times 1000, so 2000 is the second. item and
		// store_day_buy_count mix good entries with "bad" and with entries of one field too many,
		// and the cool times include a valid, an empty and an unreadable one.
		return R"({
	"session_id": "session-7f3a",
	"player_id": 4294967301,
	"player_nick": "Hero",
	"server_time": "2024.03.05-07.08.09",
	"play_minutes": 120,
	"sum_offline_reward_minutes": 30,
	"today_offline_reward_minutes": 10,
	"today_play_minutes": 20,
	"player_info": {
		"level": "25,123456789012345678901234,3,1,205,180,150,4",
		"auto_occupation_on": "1",
		"money": "1234567890123456789012,2000,3000,4000,5000,6000,7000,8000,9000,10000,11000,12000,13000,14000,15000,16000,17000,18000,19000,20000,21000,22000,23000,24000",
		"ticket": "1,2,3,4,5,6,7",
		"mission_pass": "101,102,103,104,105,106,107,108,109,110,111,112",
		"equip": "1003,11002,7009,2,8001,2101,2201,0,0,12001,13001",
		"equip_treasure": "0,50101,0,50203",
		"skill_equip": {"select_slot": "1", "slot1": "1001,0,0,0,0,0,0,0,11", "slot2": "11,1002", "slot3": "", "slot4": "1003"},
		"buff": "10.5,20,30,40,50",
		"item": "1000001:777,6101:5,1000000:3,bad:1,6102:1:2",
		"stat_enhance_level": "1,2,3",
		"weapon": "1001:1:0:1,1003:2:1:5",
		"accessory": "11001:1:0:1,11002:1:0:3",
		"armor": "7001:1:0:1",
		"soul": "2101:1:0:1,2201:2:0:1",
		"pet": "8001:1:2",
		"skill": "1001:0:3:0,11:0:1:0",
		"rune": "30001:0:2",
		"artifact": "1:2:3",
		"belt": "13001:1:0:1",
		"glove": "12001:1:0:1",
		"treasure": "50101:1:0:1,50203:1:0:2,50301:1:0:1",
		"skill_add_ability": {"select_group": 2, "add_ability1": "1:0.5:2:1", "add_ability2": "", "add_ability3": ""},
		"advancement_add_ability": {"select_group": 1, "add_ability1": "", "add_ability2": "", "add_ability3": ""},
		"booty": "1:2:30",
		"content": "5,2,3,99999,42,4,1234,77,6,8",
		"summon_info": {
			"summon_count": "10,11,12,13,14,15,16,17,18",
			"weapon_item": "1,2,3,4", "weapon_bonus": "5,6,7,8",
			"accessory_item": "1,1,1,1", "accessory_bonus": "2,2,2,2",
			"glove_item": "3,3,3,3", "glove_bonus": "4,4,4,4",
			"belt_item": "5,5,5,5", "belt_bonus": "6,6,6,6",
			"armor_item": "7,7,7,7", "armor_bonus": "8,8,8,8",
			"ad_summon_count": "1,2,3,4,5,6,7",
			"ad_summon_weapon_end_cool_time": "2024.03.05-08.00.00",
			"ad_summon_accessory_end_cool_time": "",
			"ad_summon_soul_end_cool_time": "not a time",
			"ad_summon_roulette_end_cool_time": "2024.03.06-08.00.00",
			"ad_summon_belt_end_cool_time": "",
			"ad_summon_glove_end_cool_time": ""
		},
		"store_day_buy_count": "101:1,bad,102:2:3",
		"store_week_buy_count": "201:2",
		"store_month_buy_count": "301:3",
		"store_forever_buy_count": "401:4",
		"item_used_today": "6101:2",
		"guide_quest": "12,3",
		"guide_quest_loop_count": 2,
		"mission_pass_state": {
			"battle_free_stats": "1:2,2:3", "battle_paid_stats": "1:1",
			"level_free_stats": "1:3", "level_paid_stats": "",
			"daily_free_stats": "", "daily_paid_stats": "",
			"occupation_free_stats": "", "occupation_paid_stats": "",
			"point_weapon_free_stats": "", "point_weapon_paid_stats": "",
			"point_accessory_free_stats": "", "point_accessory_paid_stats": "",
			"point_soul_free_stats": "4:2", "point_soul_paid_stats": ""
		},
		"assignments": "1:5:1,2:3:0,3:1",
		"content_settings": "1:2:0:1,2:1",
		"ratings_complete": 1,
		"limited_time_product": {"open": "5:638000000000000000", "index": "1,2,3", "reserved": "1,2,3,4,5,6,7,8,9,10,11,12", "last_purchase_level": 30},
		"myRank_info": "5:12:34567",
		"RankReward_info": "6:3:999:1",
		"daily_reward": {"attendance_date": 4, "item_id": 6001, "item_count": 10}
	},
	"chat_info": {"Main_IP": "10.0.0.1", "Main_PORT": 7000, "Main_TOKEN": "chat-token-secret"},
	"layer_code": "layer03",
	"ban_flag": 1,
	"event_info": {"event_id": 7, "start_date": "2024.03.01-00.00.00", "end_date": "2024.03.31-00.00.00"},
	"notice_info": {"notice_id": 0, "notice_msg": "", "notice_interval": 0}
})";
	}
}
