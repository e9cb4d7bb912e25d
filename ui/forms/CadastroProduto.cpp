#include "ui/forms/CadastroProduto.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

void CarregaParametrosValidacao(TvdQuery& qyParam, const QString& nmTela, int cdFase, QChar operacao,
                                const QString& faseValidacao8) {
    qyParam.Close();
    if (operacao == QLatin1Char('E')) return;
    QString fase = QString::number(cdFase);
    if (fase == QLatin1String("8")) fase = faseValidacao8;
    bool ok = false;
    fase.toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Fase de validação inválida: ") + fase);
    qyParam.SQL().clear();
    qyParam.SQL() << QStringLiteral("SELECT * FROM emrParamValidacao")
                  << QStringLiteral("WHERE (cdFase = ") + fase + QStringLiteral(") AND (nmTela = ") + TextoSQL(nmTela) +
                         QLatin1Char(')');
    qyParam.Open();
}

void LocalizaParametroValidacao(TvdQuery& qyParam, const QString& nmCampo) {
    if (qyParam.Active())
        for (qyParam.First(); !qyParam.Eof(); qyParam.Next())
            if (qyParam.FieldByName(QStringLiteral("nmCampo")).AsString() == nmCampo) return;
    throw EvdErro(QStringLiteral("Parâmetro de validação não encontrado."));
}

QString ProximoCodigoFaixaIntegradora(TvdConnection& conexao, const QString& nmTela, const QString& tabela,
                                      const QString& campoChave) {
    qint64 inicial = 0, final = 0;
    try {
        TvdQuery q(&conexao);
        q.SQL() << QStringLiteral("SELECT * FROM emrControleTelasIntegradora")
                << QStringLiteral("WHERE (nmTela = ") + TextoSQL(nmTela) + QLatin1Char(')');
        q.Open();
        if (q.IsEmpty()) return {};
        const TvdField fi = q.FieldByName(QStringLiteral("cdFaixaIntegradoraInicial"));
        const TvdField ff = q.FieldByName(QStringLiteral("cdFaixaIntegradoraFinal"));
        if (fi.IsNull() || ff.IsNull()) return {};
        inicial = fi.AsInteger();
        final = ff.AsInteger();
    } catch (const std::exception& e) {
        // Without a readable range the plain next key applies.
        GravaLogSQL(QStringLiteral("ProximoCodigoFaixaIntegradora: ") + MensagemDaExcecao(e));
        return {};
    }
    // The sequence knows nothing of the range, so the range's own highest key decides.
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT MAX(") + ExigeIdentificadorSQL(campoChave) + QStringLiteral(") AS Maior")
            << QStringLiteral("FROM ") + ExigeIdentificadorSQL(tabela)
            << QStringLiteral("WHERE ") + campoChave + QStringLiteral(" > ") + QString::number(inicial) +
                   QStringLiteral(" AND ") + campoChave + QStringLiteral(" < ") + QString::number(final);
    q.Open();
    const TvdField maior = q.IsEmpty() ? TvdField() : q.FieldByName(QStringLiteral("Maior"));
    const qint64 base = maior.IsNull() ? inicial : maior.AsInteger();
    return QString::number(base + 1);
}
