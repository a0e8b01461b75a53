# Draws the time per call and the throughput of sommeTab, std::accumulate, the loop built for the CPU and
# std::reduce, against the array's length, from the CSV of `somme_tranches courbe`.
# Usage: gnuplot -e "donnees='courbe.csv'; sortie='vitesse.svg'; machine='...'; origine='...'" bench/tracer.gp
set terminal svg size 1000,460 dynamic font "sans,15"
set output sortie
set datafile separator ","
set grid
set logscale x 2
set xtics ("1" 1, "16" 16, "256" 256, "4 Ki" 4096, "64 Ki" 65536, "1 Mi" 1048576, "16 Mi" 16777216)
set xlabel "elements"
set multiplot layout 1,2 title machine."\n".origine
set style line 1 lw 3 pt 7 ps 0.5 lc rgb "#d62728"
set style line 2 lw 2 pt 7 ps 0.4 lc rgb "#1f77b4"
set style line 3 lw 2 pt 7 ps 0.4 lc rgb "#2ca02c"
set style line 4 lw 2 pt 7 ps 0.4 lc rgb "#9467bd"

set key inside left top Left reverse
set logscale y 10
set format y "%g"
set ylabel "ns per call"
plot donnees using 1:2 skip 1 with linespoints ls 1 title "sommeTab", \
     donnees using 1:3 skip 1 with linespoints ls 2 title "std::accumulate", \
     donnees using 1:4 skip 1 with linespoints ls 3 title "loop, -march=native", \
     donnees using 1:5 skip 1 with linespoints ls 4 title "std::reduce"

unset key
unset logscale y
set ylabel "GiB/s"
set yrange [0:*]
gib = 1024.0 * 1024 * 1024
plot donnees using 1:($1 * 4 / $2 * 1e9 / gib) skip 1 with linespoints ls 1, \
     donnees using 1:($1 * 4 / $3 * 1e9 / gib) skip 1 with linespoints ls 2, \
     donnees using 1:($1 * 4 / $4 * 1e9 / gib) skip 1 with linespoints ls 3, \
     donnees using 1:($1 * 4 / $5 * 1e9 / gib) skip 1 with linespoints ls 4
unset multiplot
