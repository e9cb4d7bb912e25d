#pragma once
// The large Confirmar/Cancelar face of the dialogs: 91 × 26, the tiled picture, a bold white
// Arial 8 caption centred on it.
class TvdBitBtn;

void FormataBotaoGrande(TvdBitBtn* botao);
