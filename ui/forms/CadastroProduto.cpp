/*
 * Reads a screen's validation limits and draws keys from a numeric range reserved for a screen.
 * The limits take two calls on one query object: CarregaParametrosValidacao opens the rows, then
 * LocalizaParametroValidacao moves that same query to one field's row. Key drawing is independent
 * of both: it reads the range, makes sure the range's Firebird generator exists, draws, and
 * corrects the draw against the keys already in the table.
 */
#include "ui/forms/CadastroProduto.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/LimitesValidacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

void CarregaParametrosValidacao(TvdQuery& qyParam, const QString& nmTela, int cdFase, QChar operacao,
                                const QString& faseValidacao8) {
    qyParam.Close();
    // The query is already closed at this point, so after a mode E call LocalizaParametroValidacao
    // finds it inactive and raises.
    if (operacao == QLatin1Char('E')) return;
    QString fase = QString::number(cdFase);
    if (fase == QLatin1String("8")) fase = faseValidacao8;
    bool ok = false;
    // The phase goes into the SQL unquoted, so text that is not an integer, which faseValidacao8
    // could bring in, is refused first.
    fase.toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Fase de validação inválida: ") + fase);
    qyParam.SQL().clear();
    qyParam.SQL() << QStringLiteral("SELECT * FROM emrParamValidacao")
                  << QStringLiteral("WHERE (cdFase = ") + fase + QStringLiteral(") AND (nmTela = ") + TextoSQL(nmTela) +
                         QLatin1Char(')');
    qyParam.Open();
}

void LocalizaParametroValidacao(TvdQuery& qyParam, const TLimiteLido& campo) {
    if (qyParam.Active() && LocalizaCampo(qyParam, campo)) return;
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
    // Both ends are exclusive, so a whole number must fit between them: 1000 to 1002 leaves 1001,
    // while 1000 to 1001 leaves nothing and raises. The test stands outside the try so that the
    // raise is not turned into an empty result.
    if (inicial < 0 || final <= inicial + 1)
        throw EvdErro(QStringLiteral("A faixa de códigos da integradora da tela %1 é inválida (%2 a %3).")
                          .arg(nmTela).arg(inicial).arg(final));
    // Each range draws from a generator of its own, so two users saving at once never get the
    // same code; the generator is created the first time in a transaction of its own (the
    // saving one stays open). A code written inside the range by other means is stepped over:
    // the generator jumps past the range's highest key.
    const QString gerador = QStringLiteral("SEQ_FX_%1_%2").arg(inicial).arg(final);
    const auto existe = [&] {
        TvdQuery q(&conexao);
        q.SQL() << QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ") + TextoSQL(gerador);
        q.Open();
        return !q.IsEmpty();
    };
    if (!existe()) {
        try {
            conexao.Executa(QStringLiteral("EXECUTE BLOCK AS BEGIN IN AUTONOMOUS TRANSACTION DO "
                                           "EXECUTE STATEMENT 'CREATE SEQUENCE %1 START WITH %2'; END")
                                .arg(gerador)
                                .arg(inicial));
        } catch (const EvdErro& e) {
            // Another user created it meanwhile (this transaction's snapshot may not list it yet).
            if (!e.Mensagem().contains(QLatin1String("already exists"), Qt::CaseInsensitive) && !existe()) throw;
        }
    }
    // GEN_ID adds the step and returns the new value. Firebird does not undo this on rollback, so
    // an abandoned save leaves a gap in the keys.
    const auto gera = [&](qint64 passo) {
        TvdQuery q(&conexao);
        q.SQL() << QStringLiteral("SELECT GEN_ID(%1, %2) AS Codigo FROM RDB$DATABASE").arg(gerador).arg(passo);
        q.Open();
        return q.FieldByName(QStringLiteral("Codigo")).AsInteger();
    };
    qint64 codigo = gera(1);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT MAX(") + ExigeIdentificadorSQL(campoChave) + QStringLiteral(") AS Maior")
            << QStringLiteral("FROM ") + ExigeIdentificadorSQL(tabela)
            << QStringLiteral("WHERE ") + campoChave + QStringLiteral(" > ") + QString::number(inicial) +
                   QStringLiteral(" AND ") + campoChave + QStringLiteral(" < ") + QString::number(final);
    q.Open();
    const TvdField maior = q.IsEmpty() ? TvdField() : q.FieldByName(QStringLiteral("Maior"));
    // With 1001 drawn and 1005 the highest key, the step is 1005 + 1 - 1001 = 5. If another user
    // drew 1002 meanwhile, the generator goes from 1002 to 1007 here and their step of 4 takes it
    // to 1011: keys are skipped but not repeated. An empty range gives a null maximum and keeps
    // the first draw.
    if (!maior.IsNull() && codigo <= maior.AsInteger()) codigo = gera(maior.AsInteger() + 1 - codigo);
    if (codigo >= final)
        throw EvdErro(QStringLiteral("A faixa de códigos da integradora da tela %1 (%2 a %3) está esgotada.")
                          .arg(nmTela).arg(inicial).arg(final));
    return QString::number(codigo);
}
