#pragma once
// A lot's classification per phase (emrHistoricoClassificacaoLote: one row per farm, lot and
// phase) without a window: saving it again replaces grade and date, excluding it removes only
// that phase's row, and the refusal of a typed lot that exists but cannot be classified here.
#include <QChar>
#include <QDate>
#include <QString>

class TvdConnection;

struct TChavesClassificacao {
    QString cdEmpresa;
    QString cdFase;
    QString cdLote;
};

// Mode 'I' updates the row of the farm, lot and phase when there is one and inserts it otherwise;
// mode 'A' updates it. `cdClassificacao` empty: NULL.
void GravaClassificacaoLote(TvdConnection& conexao, QChar operacao, const TChavesClassificacao& k, const QString& cdClassificacao,
                            const QDate& hoje = QDate::currentDate());
void ExcluiClassificacaoLote(TvdConnection& conexao, const TChavesClassificacao& k);

// A typed name the lot lookup did not accept: the hospital-lot or the situation message when
// the farm has a lot of that name; empty when it has none (the lookup's own message then).
QString RecusaLoteClassificacao(TvdConnection& conexao, const QString& cdEmpresa, const QString& nomeDigitado);
