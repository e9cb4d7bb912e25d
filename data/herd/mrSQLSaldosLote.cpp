// Lot balances by phase and room, the lot situation after a movement is deleted, and the
// herd counts.
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"

qint64 TmrCustomSQL::RetornaSaldoLoteSala(TvdQuery& query, const QString& fase, const QString& lote, const QString& sala) {
    // maternity balances read the rows of phase 0
    const QString f = fase.trimmed().isEmpty() ? QString() : CodigoSQL(fase);
    const QString p = f == QLatin1String("2") ? QStringLiteral("0") : f;
    QStringList l;
    l << QStringLiteral("SELECT tbl1.saldo, tbl1.cdAux") << QStringLiteral("FROM (")
      << QStringLiteral("   SELECT SUM(qtAnimais) AS saldo, max(MV.cdMovAnimais) AS cdAux")
      << QStringLiteral("   FROM emrMovAnimais MV") << QStringLiteral("   LEFT JOIN emrLote LO ON MV.cdLote=LO.cdLote")
      << QStringLiteral("   WHERE MV.") + FiltroEmpresa();
    if (!lote.trimmed().isEmpty() && p != QLatin1String("0")) l << QStringLiteral("   AND MV.cdFase > 2");
    if (!p.isEmpty()) {
        // one hospital for the whole farm: its rows count whatever their phase
        if (HospitalUnico(ContextoGranja.flHospital))
            l << QStringLiteral("   AND (") + CondicaoLoteHospital(QStringLiteral("MV.cdLote")) + QStringLiteral("  OR  (MV.cdFase = ") + p +
                     QStringLiteral("))");
        else
            l << QStringLiteral("   AND MV.cdFase = ") + p;
    }
    if (!lote.trimmed().isEmpty()) l << QStringLiteral("AND MV.cdLote=") + CodigoSQL(lote);
    if (!sala.trimmed().isEmpty()) l << QStringLiteral("AND MV.cdSalaLote=") + CodigoSQL(sala);
    l << QStringLiteral(") AS tbl1");
    AbreTexto(query, l);
    const TvdField saldo = query.FieldByName(QStringLiteral("saldo"));
    return saldo.IsNull() ? 0 : saldo.AsInteger();
}

void TmrCustomSQL::ExcluiHistoricoLoteSemMovimento(TvdQuery& query, const QString& lote, const QString& fase) {
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString l = CodigoOuNulo(lote), f = CodigoOuNulo(fase);
    if (l == QLatin1String("NULL") || f == QLatin1String("NULL")) return;
    const QStringList chaves{QStringLiteral("cdEmpresa"), QStringLiteral("cdLote"), QStringLiteral("cdFase")};
    const QStringList valores{empresa, l, f};
    if (Seek(query, QStringLiteral("emrMovAnimais"), {}, {QStringLiteral("cdMovAnimais")}, chaves, valores)) return;
    SQLDelete(query, QStringLiteral("emrHistoricoLote"), chaves, valores);
}

void TmrCustomSQL::AtualizaSituacaoLotes(TvdQuery& query, const QString& cdMovimento, const QString& lote, const QString& lote2,
                                         const QString& fase, const QString& tipo) {
    const QChar t = TipoDoLiteral(tipo);
    const QString chave = CodigoSQL(cdMovimento);
    SQLDelete(query, QStringLiteral("emrMovAnimais"), {QStringLiteral("cdMovAnimais2")}, {chave});
    SQLDelete(query, QStringLiteral("emrMovAnimais"), {QStringLiteral("cdMovAnimais")}, {chave});

    const QString f = CodigoOuNulo(fase);
    const QString l = CodigoOuNulo(lote);
    const bool temLote = l != QLatin1String("NULL");
    const auto cdLote = CodigoLote(l);
    const bool loteComum = cdLote && EhLoteComum(*cdLote);
    bool faseOk = false;
    const int nf = f.toInt(&faseOk);
    const int anterior = faseOk ? RetornaFaseAnterior(nf) : 0;
    int proxima = faseOk ? RetornaProximaFase(nf) : 0;
    qint64 saldoProxima = 0;
    if (t == QLatin1Char(TipoMovimento::Desmame) && ContextoGranja.flSPS.trimmed() == QLatin1String("D") && proxima == 0) {
        // weaning segregated with nothing after maternity: the lot keeps its situation
        proxima = 2;
        saldoProxima = 1;
    } else if (temLote) {
        saldoProxima = RetornaSaldoLoteSala(query, QString::number(proxima), l);
    }
    const QString p = QString::number(proxima);
    auto literal = [this](const QString& c) { return getFormatedString(c); };
    auto grava = [&](const QString& lot, const QString& s1, const QString& s2) {
        SQLUpdate(query, QStringLiteral("emrLote"), {QStringLiteral("flSituacao"), QStringLiteral("flSituacao2")}, {s1, s2},
                  {QStringLiteral("cdLote")}, {lot});
    };
    const QString nulo = QStringLiteral("NULL");

    switch (t.toLatin1()) {
    case TipoMovimento::Compra:
        if (loteComum && RetornaSaldoLoteSala(query, f, l) == 0) {
            // rows still in the phase: the lot was emptied; none: it never held animals
            const bool restam = !query.FieldByName(QStringLiteral("cdAux")).IsNull();
            grava(l, literal(restam ? QStringLiteral("F") : QStringLiteral("A")), nulo);
        }
        break;
    case TipoMovimento::Desmame:
        if (loteComum && saldoProxima == 0) grava(l, literal(QStringLiteral("A")), nulo);
        break;
    case TipoMovimento::TransfFase:
        if (loteComum) grava(l, literal(f), saldoProxima != 0 ? literal(p) : nulo);
        break;
    case TipoMovimento::TransfLote:
    case TipoMovimento::ReposicaoMatriz:
    case TipoMovimento::Morte:
    case TipoMovimento::ReposicaoReprodutor:
    case TipoMovimento::Venda: {
        if (!temLote) break;
        QString s = f == QLatin1String("0") ? QStringLiteral("2") : f;
        QString s2 = nulo;
        if (saldoProxima > 0) {
            s2 = literal(p);
        } else if (faseOk && RetornaSaldoLoteSala(query, QString::number(anterior), l) > 0) {
            s = QString::number(anterior);
            s2 = literal(f);
        }
        if (loteComum) grava(l, literal(s), s2);
        if (t == QLatin1Char(TipoMovimento::TransfLote)) {
            const QString l2 = CodigoOuNulo(lote2);
            if (l2 != QLatin1String("NULL") && RetornaSaldoLoteSala(query, f, l2) == 0) {
                if (EhLoteComum(l2))
                    SQLUpdate(query, QStringLiteral("emrLote"), {QStringLiteral("flSituacao")}, {literal(QStringLiteral("A"))},
                              {QStringLiteral("cdLote")}, {l2});
                ExcluiHistoricoLoteSemMovimento(query, l2, f);
                AtualizaDatasHistoricoLote(query, l2, f);
            }
        }
        break;
    }
    default: break;
    }
    if (temLote && t != QLatin1Char(TipoMovimento::TransfSala) && faseOk) {
        ExcluiHistoricoLoteSemMovimento(query, l, f);
        AtualizaDatasHistoricoLote(query, l, f);
        if (proxima > 0) {
            ExcluiHistoricoLoteSemMovimento(query, l, p);
            AtualizaDatasHistoricoLote(query, l, p);
        }
    }
    FechaLotesDesclassificados(query);
}
