// The plotters and their segment output. Inputs and outputs are the program-wide variables of
// graph::state() and equation::state(), as the equation service hands them over.
#pragma once

namespace graph {

// Mode 6 of the equation service: chooses the plotter and wraps the Curvelab pen around it.
void PLOTGRAPH();
// Y = f(X) or X = f(Y) by sampling, with asymptotes, domain ends and window edges.
void PLOTGENERAL();
// Lines and conics from the analyser's slots: class, edge points, vertex, canonical pieces.
void PLOTCONIC();

// The segment (QKA,QKB)-(QKC,QKD) in grid units, (independent, dependent).
void SEGMENTOUT();
void DRAWSEGY();        // X independent
void DRAWSEGX();        // Y independent: coordinates exchanged
void PLOTSEGMENT();     // (ZX1,ZY1)-(ZX2,ZY2) in pixels: draw, and record in Curvelab
void SETLINEPEN();
void RESTOREFORECOLOR();

// The responsiveness poll of long plots: at most every 2 ticks.
void pollIfDue();

}  // namespace graph
