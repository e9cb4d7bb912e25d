#include "data/herd/ContadoresPainel.h"

#include "core/herd/Contadores.h"
#include "data/herd/mrCustomSQL.h"

void AtualizaContadoresAlerta(TmrCustomSQL& sql, TvdQuery& query) {
    int marras = 0, matrizes = 0, vazias = 0, gestantes = 0, lactantes = 0;
    sql.RetornaComposicaoRebanho(query, 1, QDate::currentDate(), marras, matrizes, vazias, gestantes, lactantes);
    TContadoresPainel::Instancia().AtualizaAlertas({marras, vazias, gestantes, lactantes});
}

void AtualizaContadoresAlerta(TvdQuery& query) { AtualizaContadoresAlerta(mrSQLFirebird, query); }

void AtualizaContadorPainel(TmrCustomSQL& sql, TvdQuery& query, int tipo) {
    if (NumeroMensagemFase(tipo) == 0) return;
    TContadoresPainel::Instancia().AtualizaFase(tipo, sql.RetornaTotalAnimaisFase(query, QString::number(tipo), {}));
}

void AtualizaContadorPainel(TvdQuery& query, int tipo) { AtualizaContadorPainel(mrSQLFirebird, query, tipo); }
