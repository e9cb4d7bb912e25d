#pragma once
// A weaning as its entry form confirms it (TmrCustomSQL::RegistraDesmame, ExcluiDesmameRegistrado):
// the values to write and, on alteration, the row as it was stored.
#include "data/herd/EventosMatriz.h"

#include <QDate>
#include <QString>

struct TGravacaoDesmame {
    TDesmame desmame;  // the values to write; cdDesmame the row's key
    QChar modo = QLatin1Char('I');
    QString cdParto;                  // the weaned litter
    double PesoMedioNascimento = 0;   // the litter's, for the synthetic maternity movements
    // Received and donated piglets the movements already recorded (not by this weaning).
    int recebidoMinimo = 0, doadoMinimo = 0;
    // Maternity control off: typed received/donated piglets beyond the recorded ones become
    // maternity movements tied to the weaning.
    bool movimentosMaternidade = false;
    // The sow's operation after this weaning (alteration; invalid when it is her last).
    QDate proximoEvento;
    int faseLote = 0;  // the lots' first phase (RetornaFaseInicialLote)
    // Alteration: the row as stored.
    int desmamadoGravado = 0;
    QString cdMovAnimaisGravado, cdLoteGravado;
    QDate dtDesmameGravado;
    // Set by the save: the weaning's movement key, "NULL" when none.
    QString cdMovAnimais;
};

// Why a recording was refused: a replay of a lot's stock found animals already gone.
enum class TFalhaDesmame { Nenhuma, Quantidade, Data, Lote };
