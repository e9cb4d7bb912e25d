/*
 * Turns database rows into decisions about which integration entries to show.
 * LeConfiguracaoIntegradora reads the installation's row, and EntradaExportacaoCentral works on
 * that result without touching the database; LeItensIntegracao reads the farm's row on its own. A
 * failed query leaves the first reader as an exception, while the second logs it and carries on
 * with the farm flags off. Reading the configuration does not change DiasPorAno: the caller has to
 * copy diasPorAno there.
 */
#include "core/app/ConfiguracaoIntegradora.h"

#include "core/util/Pastas.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QSqlQuery>
#include <QSqlRecord>

TConfiguracaoIntegradora LeConfiguracaoIntegradora(TvdConnection& conexao, bool firebird) {
    TConfiguracaoIntegradora c;
    // Rows with a null or blank name sort last, so one of them is taken only when no row has a
    // name. An empty table leaves the defaults of the struct.
    QSqlQuery q = conexao.Executa(QStringLiteral(
        "SELECT FIRST 1 nmIntegradora, nmExportador, nmItemMenu, flExportarDados FROM emrConfigIntegradora "
        "ORDER BY CASE WHEN TRIM(COALESCE(nmIntegradora, '')) = '' THEN 1 ELSE 0 END"));
    if (q.next()) {
        c.nmIntegradora = q.value(0).toString().trimmed();
        c.nmExportador = q.value(1).toString().trimmed();
        c.nmItemMenu = q.value(2).toString().trimmed();
        c.flExportarDados = q.value(3).toString().trimmed() == QLatin1String("S");
        c.configurada = !c.nmIntegradora.isEmpty() || !c.nmExportador.isEmpty();
    }
    const QString nome = c.nmIntegradora.toUpper();
    c.pollenta = nome == QLatin1String("POLLENTA");
    c.cooperativa = firebird && nome == QLatin1String("ULMBROOK");
    if (c.pollenta) c.diasPorAno = 365;
    return c;
}

double& DiasPorAno() {
    static double dias = 365.25;
    return dias;
}

TEntradaExportacaoCentral EntradaExportacaoCentral(const TConfiguracaoIntegradora& config, const QString& textoPadrao,
                                                   bool exportadorExiste) {
    TEntradaExportacaoCentral e;
    e.texto = config.nmItemMenu.isEmpty() ? textoPadrao : config.nmItemMenu;
    e.visivel = !config.nmExportador.isEmpty() && exportadorExiste && config.flExportarDados;
    return e;
}

TItensIntegracao LeItensIntegracao(TvdConnection& conexao, const TEntradaItensIntegracao& entrada) {
    TItensIntegracao r;
    bool ok = false;
    // Only a whole number reaches the SQL text. With "" or "abc" ok is false, no query runs and
    // linha stays empty.
    const int cd = entrada.cdEmpresa.toInt(&ok);
    QSqlRecord linha;
    if (ok) {
        try {
            QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = ") + QString::number(cd));
            if (q.next()) linha = q.record();
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("LeItensIntegracao: ") + MensagemDaExcecao(e));
        }
    }
    // The column is looked up by name in a SELECT * row, so a database lacking it gives index -1
    // and false instead of a failed query. The same path serves an empty linha.
    const auto flag = [&](const char* coluna) {
        const int i = linha.indexOf(QString::fromLatin1(coluna));
        return i >= 0 && linha.value(i).toString().trimmed() == QLatin1String("S");
    };
    r.osmarin = flag("flUtilizaExportadorOsmarin");
    r.enqueteNorvia = flag("flUtilizaEnqueteNorvia");
    r.saidasPlantel = flag("flUtilizaExportSaidaPlantel");
    r.norvia = flag("flUtilizaExportadorNorviaQalvi") && !entrada.consolidado;
    // These last two entries come from the caller's input alone and hold even when the farm's row
    // could not be read.
    r.bdporc = entrada.idioma.trimmed() == QLatin1String("10");
    r.drevix = entrada.sistemasIntegracao && entrada.administrador;
    return r;
}

QString CaminhoLogoParceiro() { return Pastas::ArquivoDados(QStringLiteral("logo.bmp")); }
