-- wrk script: each request uploads a player's history (about 8 KB) for one of the seeded players.
-- BENCH_UPLOAD_BODY is the form without its uid, made by the script that runs wrk.
local players = tonumber(os.getenv("BENCH_PLAYERS") or "10000")
local body = os.getenv("BENCH_UPLOAD_BODY")
local next_id = 0

function setup(thread)
    next_id = next_id + 1
    thread:set("id", next_id)
end

function init()
    math.randomseed(id * 104729)
end

function request()
    return wrk.format("POST", "/php/save_info.php?", {["Content-Type"] = "application/x-www-form-urlencoded"},
        "uid=" .. math.random(1, players) .. "&" .. body)
end
