#!/usr/bin/env bash
# Services the tests need, started for one test run and stopped at its end.
#
#   tests/services.sh start DIR   starts them; prints "export NAME=value" lines for the tests
#   tests/services.sh stop DIR    stops what "start DIR" started
#
# The chapter database tests need a MariaDB server: a private mariadbd runs as the current user
# with its data in a fresh folder (in memory when /dev/shm has room, since the server's start-up
# writes are then almost free), listening on a socket in DIR and on a free TCP port of
# 127.0.0.1. The server holds one schema with the chapter database's tables and one account with
# a random password that may use that schema and create schemas whose names start with it (the
# tests give every case its own copy). There is no other account, so nobody else can log in.
# Everything except the export lines goes to standard error.
set -Eeuo pipefail

db_schema=quillon
db_user=quillon_test

log() { echo "services.sh: $*" >&2; }

# The tests that need the server fail with this text instead of being skipped: under test.sh
# the server is part of the test run.
fail() {
  log "$*"
  printf 'export QUILLON_TEST_DB_ERROR=%q\n' "$*"
}

find_mariadbd() {
  local candidate
  for candidate in "$(command -v mariadbd 2>/dev/null || true)" /usr/sbin/mariadbd /usr/sbin/mysqld; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

find_share_folder() {
  local folder
  for folder in /usr/share/mariadb /usr/share/mysql; do
    [ -f "$folder/mysql_system_tables.sql" ] && { echo "$folder"; return 0; }
  done
  return 1
}

# A TCP port nobody listens on (the server start is retried when another process takes it first).
random_free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

# The tables the chapter database client reads and writes.
schema_sql() {
  cat <<'SQL'
CREATE TABLE users (
  u_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  u_name VARCHAR(64) NOT NULL,
  u_pass CHAR(32) NOT NULL,
  u_email VARCHAR(255) NOT NULL DEFAULT '',
  u_level INT NOT NULL DEFAULT 7,
  u_uploads INT NOT NULL DEFAULT 0,
  u_downloads INT NOT NULL DEFAULT 0,
  UNIQUE KEY u_name (u_name)
) ENGINE=InnoDB;
CREATE TABLE movies (
  m_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  m_uid INT NOT NULL,
  m_disc TINYINT NOT NULL DEFAULT 5,
  m_title VARCHAR(255) NOT NULL,
  m_episode VARCHAR(255) NOT NULL DEFAULT '',
  m_duration VARCHAR(20) NOT NULL DEFAULT '',
  m_editions INT NOT NULL DEFAULT 1,
  m_chapters INT NOT NULL DEFAULT 1,
  m_langietf VARCHAR(64) NOT NULL DEFAULT 'und',
  m_notes TEXT,
  m_downloads INT NOT NULL DEFAULT 0,
  m_chapnaming TINYINT NOT NULL DEFAULT 0,
  m_fps VARCHAR(16) NOT NULL DEFAULT '',
  m_cgid INT NULL,
  m_chaps MEDIUMBLOB,
  m_tags MEDIUMBLOB,
  KEY m_title (m_title),
  KEY m_uid (m_uid)
) ENGINE=InnoDB;
CREATE TABLE logs (
  l_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  l_uid INT NOT NULL,
  l_uid_edit INT NULL,
  l_date DATE NOT NULL,
  l_time VARCHAR(16) NOT NULL DEFAULT '',
  l_mid INT NULL,
  l_action VARCHAR(8) NOT NULL,
  l_log VARCHAR(255) NOT NULL DEFAULT '',
  KEY l_date (l_date)
) ENGINE=InnoDB;
SQL
}

# Runs once while the server starts, before it accepts connections: the system tables, then
# privilege checking switched on, then the test schema and account.
init_sql() {
  local share=$1 password=$2
  echo "CREATE DATABASE IF NOT EXISTS mysql;"
  echo "USE mysql;"
  cat "$share/mysql_system_tables.sql"
  [ -f "$share/mysql_performance_tables.sql" ] && cat "$share/mysql_performance_tables.sql"
  echo "FLUSH PRIVILEGES;"
  echo "CREATE DATABASE $db_schema CHARACTER SET utf8mb4;"
  local host
  for host in localhost 127.0.0.1; do
    echo "CREATE USER '$db_user'@'$host' IDENTIFIED BY '$password';"
    echo "GRANT ALL PRIVILEGES ON \`$db_schema%\`.* TO '$db_user'@'$host';"
  done
  echo "USE $db_schema;"
  schema_sql
}

# True while the process exists and is not a zombie waiting for a parent that left.
running() {
  kill -0 "$1" 2>/dev/null || return 1
  ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

server_pid() {
  local dir=$1
  [ -f "$dir/mariadbd.pid" ] && cat "$dir/mariadbd.pid"
}

start() {
  local dir=$1
  mkdir -p "$dir"
  local mariadbd share
  mariadbd=$(find_mariadbd) || { fail "mariadbd not found (package mariadb-server)"; return 0; }
  share=$(find_share_folder) || { fail "the MariaDB system table scripts are missing"; return 0; }
  command -v mariadb >/dev/null || { fail "the mariadb client is missing (package mariadb-client)"; return 0; }

  # The data folder lives in memory when there is room, else in DIR.
  local data=""
  if [ -d /dev/shm ] && [ -w /dev/shm ] &&
     [ "$(df -Pk /dev/shm 2>/dev/null | awk 'NR==2 {print $4}')" -gt 262144 ] 2>/dev/null; then
    data=$(mktemp -d -p /dev/shm quillon-mariadb.XXXXXX)
  else
    data="$dir/mariadb-data"
    mkdir -p "$data"
  fi
  echo "$data" >"$dir/mariadb-datadir"

  local password
  password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
  (umask 077; init_sql "$share" "$password" >"$dir/mariadb-init.sql")

  local user_option=()
  [ "$(id -u)" -eq 0 ] && user_option=(--user=root)
  local socket="$dir/mariadb.sock"
  local port attempt
  for attempt in 1 2 3 4 5; do
    port=$(random_free_port) || { fail "no free TCP port found for the MariaDB test server"; return 0; }
    rm -rf "${data:?}"/*
    "$mariadbd" --no-defaults "${user_option[@]}" --datadir="$data" \
      --socket="$socket" --bind-address=127.0.0.1 --port="$port" --skip-name-resolve \
      --pid-file="$dir/mariadbd.pid" --log-error="$dir/mariadbd.log" \
      --skip-grant-tables --init-file="$dir/mariadb-init.sql" \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
      --skip-log-bin --innodb-buffer-pool-size=16M --innodb-log-file-size=4M \
      --innodb-data-file-path=ibdata1:4M:autoextend --innodb-autoextend-increment=1 \
      --innodb-doublewrite=0 --innodb-flush-log-at-trx-commit=0 \
      --max-connections=200 --max-allowed-packet=64M \
      </dev/null >/dev/null 2>&1 &
    local pid=$!
    echo "$pid" >"$dir/mariadbd.pid"
    # The server accepts connections only after its init file has run.
    local tries
    for tries in $(seq 1 600); do
      if mariadb --no-defaults --socket="$socket" --user="$db_user" --password="$password" \
           --execute="SELECT 1" "$db_schema" >/dev/null 2>&1; then
        rm -f "$dir/mariadb-init.sql"
        cat <<EOF
export QUILLON_TEST_DB_HOST=127.0.0.1
export QUILLON_TEST_DB_PORT=$port
export QUILLON_TEST_DB_SOCKET=$socket
export QUILLON_TEST_DB_USER=$db_user
export QUILLON_TEST_DB_PASSWORD=$password
export QUILLON_TEST_DB_NAME=$db_schema
EOF
        log "MariaDB test server on 127.0.0.1:$port and $socket"
        return 0
      fi
      running "$pid" || break
      sleep 0.05
    done
    # Died (most likely the port was taken meanwhile) or never came up: try again.
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    log "MariaDB test server did not start (attempt $attempt):"
    tail -n 5 "$dir/mariadbd.log" >&2 2>/dev/null || true
  done
  rm -f "$dir/mariadb-init.sql"
  fail "the MariaDB test server did not start (see $dir/mariadbd.log)"
}

stop() {
  local dir=$1
  local pid
  pid=$(server_pid "$dir" || true)
  # The data is thrown away, so there is nothing for a clean shutdown to save: end it at once.
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      running "$pid" || break
      sleep 0.02
    done
  fi
  rm -f "$dir/mariadbd.pid" "$dir/mariadb-init.sql"
  if [ -f "$dir/mariadb-datadir" ]; then
    local data
    data=$(cat "$dir/mariadb-datadir")
    case "$data" in
      /dev/shm/quillon-mariadb.* | "$dir"/*) rm -rf "$data" ;;
    esac
    rm -f "$dir/mariadb-datadir"
  fi
}

case "${1:-}" in
  start)
    # An unexpected failure must not leave the database tests to skip unnoticed.
    trap 'fail "tests/services.sh failed at line $LINENO"' ERR
    start "${2:?usage: $0 start DIR}"
    ;;
  stop) stop "${2:?usage: $0 stop DIR}" ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
