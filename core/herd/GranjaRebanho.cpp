#include "core/herd/GranjaRebanho.h"

#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"

TGranjaRebanho& GranjaRebanho() {
    static TGranjaRebanho granja;
    return granja;
}

namespace {
void copiaTexto(const TvdQuery& q, const char* coluna, QString& destino) {
    const TvdField f = q.FindField(QLatin1String(coluna));
    if (!f.IsNull()) destino = f.AsString().trimmed();
}
}  // namespace

bool CarregaGranjaRebanho(TvdConnection& conexao, int cdEmpresa, TGranjaRebanho& g) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa=") + QString::number(cdEmpresa);
    q.Open();
    if (q.IsEmpty()) return false;
    copiaTexto(q, "flSPS", g.flSPS);
    copiaTexto(q, "flReproducao", g.flReproducao);
    copiaTexto(q, "flMaternidade", g.flMaternidade);
    copiaTexto(q, "flPreCreche", g.flPreCreche);
    copiaTexto(q, "flCreche", g.flCreche);
    copiaTexto(q, "flRecria", g.flRecria);
    copiaTexto(q, "flTerminacao", g.flTerminacao);
    copiaTexto(q, "flLocalizacao", g.flLocalizacao);
    copiaTexto(q, "flNome1", g.flNome1);
    copiaTexto(q, "flNome2", g.flNome2);
    copiaTexto(q, "flNome3", g.flNome3);
    copiaTexto(q, "flId1", g.flID1);
    copiaTexto(q, "flId2", g.flID2);
    copiaTexto(q, "flDigitacaoMatriz", g.flDigitacaoMatriz);
    copiaTexto(q, "flPesoMatriz", g.flPesoMatriz);
    copiaTexto(q, "flEspessuraToucinhoMatriz", g.flEspessuraToucinhoMatriz);
    copiaTexto(q, "flScoreCorporalMatriz", g.flScoreCorporalMatriz);
    copiaTexto(q, "nuDiasBanda", g.nuDiasBanda);
    const TvdField base = q.FindField(QStringLiteral("daBaseBanda"));
    g.daBaseBanda = base.IsNull() ? QDate() : base.AsDate();

    TvdQuery m(&conexao);
    m.SQL() << QStringLiteral("SELECT * FROM emrMetaSuino WHERE cdEmpresa=") + QString::number(cdEmpresa);
    m.Open();
    g.metas.clear();
    if (!m.IsEmpty()) {
        copiaTexto(m, "flUtilizaCorMetaMirel", g.flUtilizaCorMetaMirel);
        g.CorAcimaMeta = static_cast<int>(m.FindField(QStringLiteral("CorAcimaMeta")).AsInteger());
        g.CorAbaixoMeta = static_cast<int>(m.FindField(QStringLiteral("CorAbaixoMeta")).AsInteger());
        for (const QString& coluna : m.FieldNames()) {
            const TvdField f = m.FieldByName(coluna);
            if (!f.IsNull() && f.Value().typeId() == QMetaType::Double) g.metas.insert(coluna.toUpper(), f.AsFloat());
        }
    }

    g.nmIntegradora.clear();
    g.temConfigIntegradora = false;
    try {
        TvdQuery i(&conexao);
        i.SQL() << QStringLiteral("SELECT nmIntegradora FROM emrConfigIntegradora");
        i.Open();
        if (!i.IsEmpty()) {
            g.temConfigIntegradora = true;
            g.nmIntegradora = i.FieldByName(QStringLiteral("nmIntegradora")).AsString().trimmed();
        }
    } catch (const EvdErro&) {
        // An installation without the table is an independent farm.
    }
    return true;
}

QString TermoMarra() {
    const auto& g = GranjaRebanho();
    return (g.flNome1 == QLatin1String("M") || g.traducaoAtiva) ? QStringLiteral("Marrã") : QStringLiteral("Leitoa");
}

QString TermoReprodutor() {
    const auto& g = GranjaRebanho();
    return (g.flNome3 == QLatin1String("R") || g.traducaoAtiva) ? QStringLiteral("Reprodutor") : QStringLiteral("Macho");
}

QString TermoTerminado() {
    const auto& g = GranjaRebanho();
    return (g.flNome2 == QLatin1String("T") || g.traducaoAtiva) ? QStringLiteral("Terminado") : QStringLiteral("Cevado");
}
