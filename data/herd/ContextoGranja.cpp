#include "data/herd/ContextoGranja.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"

TContextoGranja ContextoGranja;

QString TContextoGranja::TermoMarra() const {
    return flNome1 == QLatin1String("L") ? QStringLiteral("Leitoa") : QStringLiteral("Marrã");
}

QString TContextoGranja::TermoHospital() const {
    return flNome4 == QLatin1String("H") ? QStringLiteral("Hospital") : QStringLiteral("Enfermaria");
}

int TContextoGranja::UltimaFaseLote() const {
    if (flTerminacao == QLatin1String("S")) return 6;
    if (flRecria == QLatin1String("S")) return 5;
    if (flCreche == QLatin1String("S")) return 4;
    if (flPreCreche == QLatin1String("S")) return 3;
    return 0;
}

static QString texto(const TvdQuery& q, const char* campo, const QString& padrao) {
    const TvdField f = q.FindField(QString::fromLatin1(campo));
    return f.IsNull() ? padrao : f.AsString().trimmed();
}

static double numero(const TvdQuery& q, const char* campo, double padrao) {
    const TvdField f = q.FindField(QString::fromLatin1(campo));
    return f.IsNull() ? padrao : f.AsFloat();
}

void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    const QString codigo = ListaSQL::Codigo(cdEmpresa);
    TContextoGranja& c = ContextoGranja;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = ") + codigo;
    q.Open();
    if (!q.IsEmpty()) {
        c.flSPS = texto(q, "flSPS", c.flSPS);
        c.flHospital = texto(q, "flHospital", c.flHospital);
        c.flCalendario = texto(q, "flCalendario", c.flCalendario);
        c.flReproducao = texto(q, "flReproducao", c.flReproducao);
        c.flMaternidade = texto(q, "flMaternidade", c.flMaternidade);
        c.flPreCreche = texto(q, "flPreCreche", c.flPreCreche);
        c.flCreche = texto(q, "flCreche", c.flCreche);
        c.flRecria = texto(q, "flRecria", c.flRecria);
        c.flTerminacao = texto(q, "flTerminacao", c.flTerminacao);
        c.flPesoMatriz = texto(q, "flPesoMatriz", c.flPesoMatriz);
        c.flEspessuraToucinhoMatriz = texto(q, "flEspessuraToucinhoMatriz", c.flEspessuraToucinhoMatriz);
        c.flNome1 = texto(q, "flNome1", c.flNome1);
        c.flNome4 = texto(q, "flNome4", c.flNome4);
        c.flLocalizacao = texto(q, "flLocalizacao", c.flLocalizacao);
    }
    q.Close();
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT FIRST 1 * FROM emrMetaSuino WHERE cdEmpresa = ") + codigo +
                   QStringLiteral(" ORDER BY cdMetaSuino");
    q.Open();
    if (!q.IsEmpty()) {
        c.DiasGestacao_R = numero(q, "DiasGestacao_R", c.DiasGestacao_R);
        c.DiasLactacao_R = numero(q, "DiasLactacao_R", c.DiasLactacao_R);
        c.IDCio_R = numero(q, "IDCio_R", c.IDCio_R);
        c.IdadeCoberturaLeitoa_R = numero(q, "IdadeCoberturaLeitoa_R", c.IdadeCoberturaLeitoa_R);
    }
}
