#include "reportengine/salas/ListagemSalas.h"

#include "reportengine/Relatorio.h"
#include "reportengine/base/ConsultaParametros.h"
#include "reportengine/base/RelatorioBase.h"
#include "core/app/vdAplicacao.h"

const QString kModeloListagemSalas = QStringLiteral("mrListagemSalas.rtm");

std::shared_ptr<TConjuntoDadosMemoria> ConsultaSalas(TvdConnection& conexao, int empresa) {
    QSqlQuery q = ExecutaComParametros(conexao,
                                       QStringLiteral("SELECT cdSala, nuSala, nmSala, cdFase, nuBaias FROM emrSala "
                                                      "WHERE cdEmpresa = :EMPRESA AND cdSala >= 0 ORDER BY cdFase, nuSala"),
                                       {{"EMPRESA", empresa}});
    return ConjuntoDaConsulta(q);
}

QString NomeFaseSala(int fase) {
    switch (fase) {
    case 1: return QStringLiteral("Reprodução");
    case 2: return QStringLiteral("Maternidade");
    case 3: return QStringLiteral("Pré-Creche");
    case 4: return QStringLiteral("Creche");
    case 5: return QStringLiteral("Recria");
    case 6: return QStringLiteral("Terminação");
    case 8: return QStringLiteral("Avaliação");
    default: return QStringLiteral("Sem fase");
    }
}

void PreparaListagemSalas(TRelatorio& relatorio) {
    relatorio.RegistraEventoTexto(QStringLiteral("eventoNomeFaseSala"), [](TComponenteImpresso& c, QString& texto) {
        texto = NomeFaseSala(c.Valor(QStringLiteral("cdFase")).toInt());
    });
}

bool ImprimeListagemSalas(TRelatorioBase& base) {
    if (base.TituloRelatorio.isEmpty()) base.TituloRelatorio = QStringLiteral("Listagem de Localizações");
    return base.ImprimeDataSet(ConsultaSalas(base.Conexao(), vdAplicacao.GetEmpresa().toInt()), kModeloListagemSalas, PreparaListagemSalas);
}
