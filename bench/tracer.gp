# Draws the time per call and the throughput of sommeTab, std::accumulate and the loop built for the CPU,
# against the array's length, from the CSV of `somme_tranches courbe`.
# Usage: gnuplot -e "donnees='courbe.csv'; sortie='vitesse.svg'; machine='...'" bench/tracer.gp
set terminal svg size 960,420 dynamic font "sans,12"
set output sortie
set datafile separator ","
set grid
set logscale x 2
set xtics ("1" 1, "16" 16, "256" 256, "4 Ki" 4096, "64 Ki" 65536, "1 Mi" 1048576, "16 Mi" 16777216)
set xlabel "elements"
set multiplot layout 1,2 title "sommeTab, std::accumulate and the loop built for the CPU (".machine.")"

set key inside left top Left reverse
set logscale y 10
set format y "%g"
set ylabel "ns per call"
plot donnees using 1:2 skip 1 with linespoints pt 7 ps 0.4 lw 2 title "sommeTab", \
     donnees using 1:3 skip 1 with linespoints pt 7 ps 0.4 lw 2 title "std::accumulate", \
     donnees using 1:4 skip 1 with linespoints pt 7 ps 0.4 lw 2 title "plain loop, -march=native"

set key at graph 0.99, graph 0.99 right top noreverse Right
unset logscale y
set ylabel "GiB/s"
set yrange [0:*]
set offsets 0, 0, graph 0.3, 0
gib = 1024.0 * 1024 * 1024
plot donnees using 1:($1 * 4 / $2 * 1e9 / gib) skip 1 with linespoints pt 7 ps 0.4 lw 2 title "sommeTab", \
     donnees using 1:($1 * 4 / $3 * 1e9 / gib) skip 1 with linespoints pt 7 ps 0.4 lw 2 title "std::accumulate", \
     donnees using 1:($1 * 4 / $4 * 1e9 / gib) skip 1 with linespoints pt 7 ps 0.4 lw 2 title "plain loop, -march=native"
unset multiplot
