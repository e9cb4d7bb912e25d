#pragma once
// What a click on a line of the production-cost statement lists: the statement's pseudo-accounts
// (−2 to 7) each open their own herd or stock list, any other code the movements of that finance
// account.
#include <QString>

enum class TListaCustoProducao {
    MovimentosConta,   // the finance account's movements, material costs included
    CompraMatrizes,    // 1
    CompraMachos,      // 2
    CompraLotes,       // 3
    VendaMatrizes,     // 4
    VendaMachos,       // 5
    VendaLotesLeitoes, // 6: phases 0, 3, 4, 7, 9
    VendaLotesTerminados,  // 7: phases 5, 6, 8
    ConsumoVacinas,    // −2
    ConsumoRacao       // −1 and 0
};

struct TItemCustoProducao {
    TListaCustoProducao lista = TListaCustoProducao::MovimentosConta;
    QString modelo, titulo, itemAcesso;
};

// `macho`: the farm's word for boars, singular.
TItemCustoProducao ItemCustoProducao(int conta, const QString& macho);
