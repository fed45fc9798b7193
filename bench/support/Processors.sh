# The processors a benchmark script may use, as `taskset -c LIST SCRIPT` gives them (all when
# it is not given a list), into the array `processors`. The processors of a virtual machine may
# run at different speeds: a script that pins both sides of a round to one of them compares the
# two at the same speed, whichever processor the round lands on.
processors=()
IFS=, read -ra processor_ranges <<<"$(taskset -pc $$ | sed 's/.*: //')"
for processor_range in "${processor_ranges[@]}"; do
  for ((p = ${processor_range%-*}; p <= ${processor_range#*-}; p++)); do processors+=("$p"); done
done
unset processor_ranges processor_range p
