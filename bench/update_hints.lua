-- wrk script: each request changes the hint counter of a random one of the seeded players.
local players = tonumber(os.getenv("BENCH_PLAYERS") or "10000")
local next_id = 0

function setup(thread)
    next_id = next_id + 1
    thread:set("id", next_id)
end

function init()
    math.randomseed(id * 7919)
end

function request()
    return wrk.format("GET", "/php/update_hints.php?uid=" .. math.random(1, players) .. "&u_val=1&")
end
