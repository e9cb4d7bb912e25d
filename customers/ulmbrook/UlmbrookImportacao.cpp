/*
 * Reads a monthly feed or financial file, checks it, and writes its rows in one transaction. Both
 * public imports follow the same path: valida counts the acceptable lines, the file is read again
 * and must have that same count, and gravaArquivo deletes the month's earlier import, inserts the
 * lines and logs the month. The local file is removed only after that succeeds. Questions and
 * closing messages appear only in interactive runs, and the progress window is closed before the
 * result is reported.
 */
#include "customers/ulmbrook/UlmbrookImportacao.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/ConexaoValores.h"
#include "core/db/vdConnection.h"
#include "core/sql/GeradoresChave.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "customers/ulmbrook/UlmbrookSQL.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariant>

namespace {

// Answers compared with what MensagemConfirmacao returns. Testing for "is no" and for "is not yes"
// differs when a question closes with neither answer, so the two tests are not interchangeable.
constexpr int kSim = 6;
constexpr int kNao = 7;

// Progress title by the edition; empty keeps the progress window's own.
QString tituloProgresso() {
    const QString sistema = vdAplicacao.GetSistema().trimmed();
    if (sistema == QLatin1String("10")) return QStringLiteral("Importando dados para o Mirel...");
    if (sistema == QLatin1String("12")) return QStringLiteral("Importando dados para o Mirel Mult...");
    return {};
}

// "dd/mm/yyyy" as the text the database reads without regard to any regional setting
// ("yyyy-mm-dd"); an impossible day is left for the database to refuse.
QVariant dataPedaco(const QString& pedaco) {
    // Day and month may have one digit but the year needs four. "5/3/2024" passes and becomes
    // "2024-03-05", while "05/03/24" raises and fails the whole file.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(pedaco);
    if (!m.hasMatch()) throw EvdErro(QStringLiteral("A data \"%1\" não está no formato dd/mm/aaaa.").arg(pedaco));
    return QStringLiteral("%1-%2-%3").arg(m.captured(3), m.captured(2).rightJustified(2, QLatin1Char('0')),
                                          m.captured(1).rightJustified(2, QLatin1Char('0')));
}

// Text and number pieces reach the database as text it converts with its own fixed rules.
QString dataSQL() { return QStringLiteral("CAST(CAST(? AS VARCHAR(30)) AS TIMESTAMP)"); }
// The inner CAST makes the parameter text, so the engine does the conversion to a number and not
// the driver. NULL passes through both casts as NULL, which an empty volume relies on.
QString numeroSQL() { return QStringLiteral("CAST(CAST(? AS VARCHAR(60)) AS DOUBLE PRECISION)"); }

// Draws the key inside the INSERT itself, since the import never needs to know the key of a row it
// wrote.
QString gerador(const char* tabela) {
    return QStringLiteral("GEN_ID(") + NomeGeradorTabela(QString::fromLatin1(tabela)) + QStringLiteral(", 1)");
}

// The pieces are date, quantity, unit price and feed code, and the bound list must follow the
// order of the question marks. The quantities per phase start at 0 and flMapeado at 'N', which
// leaves the row waiting for the mapping.
void insereRacao(TvdConnection& c, const QStringList& p, int empresa) {
    ExecutaComValores(c, QStringLiteral("INSERT INTO ecusUlmbrookRacao (cdAuto, Data, cdEmpresa, QuantidadeRacao, ValorUnitario, "
                                       "CodRacao, qtPlantel, qtReproducao, qtMaternidade, qtCreche, qtTerminacao, qtSobra, "
                                       "flMapeado, cdOrigem) VALUES (") +
                            gerador("ecusUlmbrookRacao") + QStringLiteral(", ") + dataSQL() + QStringLiteral(", ?, ") + numeroSQL() +
                            QStringLiteral(", ") + numeroSQL() + QStringLiteral(", ?, 0, 0, 0, 0, 0, 0, 'N', 0)"),
                        {dataPedaco(p[0]), empresa, p[1], p[2], CodigoInteiroUlmbrook(p[3])},
                        QStringLiteral("ImportaArquivoRacao"));
}

// The columns' room, checked before the statement: a text the column cannot hold is the file's
// fault, told in words rather than left to the engine.
void exigeTamanho(const QString& texto, int maximo, const QString& campo) {
    // Turns the refusal text into an exception, so one text that is too long ends the loop in
    // gravaArquivo before its commit.
    if (const QString recusa = VerificaTamanhoTextoUlmbrook(texto, maximo, campo); !recusa.isEmpty()) throw EvdErro(recusa);
}

// The order of the pieces is not the order of the columns: volume is the fifth piece, p[4], but is
// bound last, after the value in p[5] and the texts. The 'S' marks the row as imported, which the
// list's origin filter reads.
void insereFinanceiro(TvdConnection& c, const QStringList& p, int empresa) {
    exigeTamanho(p[2], 100, QStringLiteral("Produto"));
    exigeTamanho(p[6], 10, QStringLiteral("Número da Nota"));
    exigeTamanho(p[7], 10, QStringLiteral("Série"));
    exigeTamanho(p[8], 100, QStringLiteral("Observação"));
    // An empty volume is bound as a typed null, because an empty text would not convert to a
    // number.
    const QVariant volume = p[4].isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(p[4]);
    ExecutaComValores(c, 
        QStringLiteral("INSERT INTO ecusUlmbrookFinanceiro (cdUlmbrookFinanceiro, dtLancamento, cdEmpresa, cdContaFinanceira, "
                       "nmProduto, Quantidade, ValorTotal, nuNota, nuSerie, Obs, flImportaUlmbrook, cdEntidade, dtRegistro, Volume) "
                       "VALUES (") +
            gerador("ecusUlmbrookFinanceiro") + QStringLiteral(", ") + dataSQL() + QStringLiteral(", ?, ?, ?, ") + numeroSQL() +
            QStringLiteral(", ") + numeroSQL() + QStringLiteral(", ?, ?, ?, 'S', 1, CURRENT_DATE, ") + numeroSQL() +
            QStringLiteral(")"),
        {dataPedaco(p[0]), empresa, CodigoInteiroUlmbrook(p[1]), p[2], p[3], p[5], p[6], p[7], p[8], volume},
        QStringLiteral("ImportaArquivoFinanceiro"));
}

// The acceptance pass; a code that is no integer stops the file with the conversion error.
int valida(TvdConnection& c, const QString& caminho, QChar tipo) {
    // Returns the number of accepted lines, and 0 tells the caller to stop. The message is shown
    // here, so the callers leave without another one.
    try {
        return ValidaArquivoUlmbrook(c, caminho, SeparadoresUlmbrook(tipo));
    } catch (const EvdErro& e) {
        MensagemErro(e.Mensagem());
        return 0;
    }
}

// Closes the progress window on every way out of the block, early returns and exceptions included.
// It holds a reference, so the interaction object must outlive it.
struct TProgressoAberto {
    const TProgressoUlmbrook& p;
    ~TProgressoAberto() { p.Fecha(); }
};

// The rows of the file, the month's earlier import and the log row in one transaction. False
// when a line failed (its error in *erro) or the user cancelled (*erro empty).
bool gravaArquivo(TvdConnection& c, const QStringList& linhas, QChar tipo, bool reimportacao, const TProgressoUlmbrook& progresso,
                  QString* erro) {
    const int empresa = vdAplicacao.GetEmpresa().trimmed().toInt();
    const QString mes = MesReferenciaUlmbrook(linhas.value(0));
    try {
        TEscopoTransacao t(c, tipo == QLatin1Char('F') ? QStringLiteral("ImportaArquivoFinanceiro")
                                                        : QStringLiteral("ImportaArquivoRacao"));
        // Deletion has to come before the inserts: the new rows belong to the same month and would
        // be deleted with the old ones.
        if (reimportacao) {
            if (tipo == QLatin1Char('F')) {
                ApagaFinanceiroMes(c, linhas.value(0));
            } else {
                ApagaRacoesNaoMapeadasMes(c, linhas.value(0));
                const TMesUlmbrook m = MesDaPrimeiraLinha(linhas.value(0));
                // Movements are deleted by month and year, so this step needs a first line from
                // which a valid month can be read.
                if (m.Valido()) ApagaMovimentosImportadosMes(c, vdAplicacao.GetEmpresa(), m.inicio.month(), m.inicio.year());
            }
        }
        const int pedacos = SeparadoresUlmbrook(tipo);
        for (const QString& linha : linhas) {
            // A cancelled progress window leaves through an exception, so the transaction scope is
            // left without its commit.
            if (!progresso.Avanca()) throw EAbortSilencioso();
            const QStringList p = PedacosLinhaUlmbrook(linha, pedacos);
            if (tipo == QLatin1Char('F'))
                insereFinanceiro(c, p, empresa);
            else
                insereRacao(c, p, empresa);
        }
        // Logged inside the same transaction, so the month counts as imported only if its rows
        // were kept.
        GravaLogImportacao(c, tipo, int(linhas.size()), mes);
        t.Commit();
    } catch (const EAbortSilencioso&) {
        // An empty error text is how the callers tell a cancellation from a failure, and they then
        // show no message.
        if (erro) erro->clear();
        return false;
    } catch (const std::exception& e) {
        if (erro) *erro = MensagemDaExcecao(e);
        return false;
    }
    return true;
}

}  // namespace

QString PerguntaReimportacaoUlmbrook(const QString& mes) {
    return QStringLiteral("Os dados desse mês de referência \"") + mes +
           QStringLiteral("\" já foram importados. Deseja importar novamente? \r\n\r\nEssa operação apagará todos os "
                          "lançamentos que foram anteriormente importados para este mês.");
}

bool ImportaArquivoRacao(TvdConnection& conexao, const QString& caminho, const TInteracaoImportacao& interacao) {
    const bool interativo = !interacao.silencioso;
    QStringList linhas;
    LeLinhasArquivoUlmbrook(caminho, linhas);
    const QString mes = MesReferenciaUlmbrook(linhas.value(0));
    // Unmapped rows of other months block an interactive import. Those of the file's own month do
    // not, since a re-import replaces them.
    if (interativo && RacoesNaoMapeadasForaDoMes(conexao, MesDaPrimeiraLinha(linhas.value(0))) > 0) {
        MensagemAtencao(kMsgRegistrosNaoMapeadosUlmbrook);
        return false;
    }
    if (interativo && MensagemConfirmacao(kMsgConfirmaImportacaoUlmbrook) == kNao) return false;
    const int total = valida(conexao, caminho, QLatin1Char('R'));
    if (total == 0) return false;
    // The file as it was checked.
    LeLinhasArquivoUlmbrook(caminho, linhas);
    // The file is read again after the check, and a different number of lines means it is not what
    // was accepted, so nothing is written.
    if (linhas.size() != total) return false;
    bool ok = false;
    QString erro;
    {
        interacao.progresso.Inicia(tituloProgresso(), total);
        TProgressoAberto aberto{interacao.progresso};
        const bool reimportacao = MesImportado(conexao, mes, QLatin1Char('R'));
        // Here anything but a plain yes stops, so a question closed unanswered keeps the earlier
        // import. A silent run does not ask and replaces the month.
        if (reimportacao && interativo && MensagemConfirmacao(PerguntaReimportacaoUlmbrook(mes)) != kSim) return false;
        ok = gravaArquivo(conexao, linhas, QLatin1Char('R'), reimportacao, interacao.progresso, &erro);
    }
    if (!ok) {
        if (interativo && !erro.isEmpty()) MensagemErro(kMsgProblemasArquivoUlmbrook);
        return false;
    }
    // Reached only after the commit, so a failed or cancelled import keeps its file for another
    // try.
    QFile::remove(caminho);
    if (interativo) {
        MensagemAtencao(kMsgImportacaoFinalizadaUlmbrook);
        // The server's copy goes only when the mapping closed with OK. The import itself still
        // returns true without it, because the rows are already stored.
        const bool mapeado = interacao.abreMapeamento && interacao.abreMapeamento();
        if (mapeado && interacao.apagaNoServidor) interacao.apagaNoServidor(NomeArquivoEntradaUlmbrook(caminho));
    }
    return true;
}

// Unlike the feed import, it has no mapping step, so it does not look for unmapped rows and
// deletes the server's copy as soon as the rows are stored.
bool ImportaArquivoFinanceiro(TvdConnection& conexao, const QString& caminho, const TInteracaoImportacao& interacao) {
    const bool interativo = !interacao.silencioso;
    if (interativo && MensagemConfirmacao(kMsgConfirmaImportacaoUlmbrook) == kNao) return false;
    const int total = valida(conexao, caminho, QLatin1Char('F'));
    if (total == 0) return false;
    QStringList linhas;
    LeLinhasArquivoUlmbrook(caminho, linhas);
    if (linhas.size() != total) return false;
    const QString mes = MesReferenciaUlmbrook(linhas.value(0));
    bool ok = false;
    QString erro;
    {
        interacao.progresso.Inicia(tituloProgresso(), total);
        TProgressoAberto aberto{interacao.progresso};
        const bool reimportacao = MesImportado(conexao, mes, QLatin1Char('F'));
        // Only a plain "no" stops here: a question closed unanswered lets the import go on.
        if (reimportacao && interativo && MensagemConfirmacao(PerguntaReimportacaoUlmbrook(mes)) == kNao) return false;
        ok = gravaArquivo(conexao, linhas, QLatin1Char('F'), reimportacao, interacao.progresso, &erro);
    }
    if (!ok) {
        // The cause is added to the message here, while the feed import shows only the general
        // text.
        if (interativo && !erro.isEmpty()) MensagemErro(kMsgProblemasArquivoErroUlmbrook + erro);
        return false;
    }
    QFile::remove(caminho);
    if (interativo) {
        if (interacao.apagaNoServidor) interacao.apagaNoServidor(NomeArquivoEntradaUlmbrook(caminho));
        MensagemAtencao(kMsgImportacaoFinalizadaUlmbrook);
    }
    return true;
}
