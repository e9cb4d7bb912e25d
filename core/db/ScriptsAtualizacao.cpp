/*
 * Brings a database up to date from a text script cut into dated sections. AtualizaBancoPorScript
 * reads the lines, selects the sections newer than the last recorded date and not beyond the
 * release, and runs each in its own transaction, recording its date in a control table.
 * TExecutorScriptSQL splits a section into statements and hands them to a callback; it never
 * touches the database itself, so the same class serves first to count the statements for the
 * progress and then to run them. Its nesting counter is shared by the recursive calls that EXECUTE
 * SCRIPT makes.
 */
#include "core/db/ScriptsAtualizacao.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QChar kMarcaFimPadrao('@');
// A script that names itself, directly or through others, would never end.
constexpr int kProfundidadeMaxima = 16;

QString msgProblemaAtualizar() {
    return QStringLiteral(
        "Ocorreu um problema ao atualizar, contate o suporte da VANDOREL.\r\nVocê pode copiar esta mensagem com "
        "[Ctrl + C] \r\n\r\nComando:");
}

// Takes the text between the brackets, so "[5/3/2024] note" gives 5 March 2024 through the second
// format. Without a closing bracket ok is false, even if the rest reads as a date.
QDate dataDoCabecalho(const QString& linha, bool* ok) {
    const int fecha = linha.indexOf(']');
    const QString texto = linha.mid(1, fecha < 0 ? -1 : fecha - 1).trimmed();
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
    *ok = fecha > 0 && d.isValid();
    return d;
}

// The end mark closes the statement (and the run) when a blank, a line end, ";" or a section header follows.
bool marcaEncerra(const QString& t, int pos) {
    const int prox = pos + 1;
    if (prox >= t.size()) return true;
    const QChar c = t.at(prox);
    if (c.isSpace() || c == ';') return true;
    const int inicio = c == '[' ? prox + 1 : prox;
    // Twelve characters are enough to reach the bracket of a full date: after "@[" the text
    // "01/02/2024]" has it at index 10. In "a@bcd = 1" no bracket follows, so the mark stays part
    // of the statement.
    return t.mid(inicio, 12).contains(']');
}

// Comments alone are no statement.
bool soComentarios(const QString& comando) {
    QString s = comando;
    // The match is lazy, so two block comments do not swallow the statement between them, and the
    // dot option lets a comment span lines.
    s.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    s.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    return s.trimmed().isEmpty();
}

QStringList leLinhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw EvdErro(QStringLiteral("Não foi possível abrir o arquivo de script \"%1\".").arg(arquivo));
    QString texto = QString::fromUtf8(f.readAll());
    // Carriage returns go first, so files with either line end give the same lines, and a line's
    // index plus one is its number in the file.
    texto.remove('\r');
    return texto.split('\n');
}

// EXECUTE SCRIPT runs only files of the scripts folder: a name with a folder above it, an
// absolute path or a link leading out of the folder is refused before anything is read.
QString arquivoDaPasta(const QString& pasta, const QString& nome) {
    const auto recusa = [&] {
        return EvdErro(QStringLiteral("EXECUTE SCRIPT só executa arquivos da pasta de scripts: \"%1\" foi recusado.").arg(nome));
    };
    const QString limpo = nome.trimmed();
    // The colon test also catches drive forms such as "C:x.sql", which are not absolute paths, and
    // both kinds of slash are split to find "..".
    if (limpo.isEmpty() || QDir::isAbsolutePath(limpo) || limpo.startsWith('\\') || limpo.contains(':') ||
        limpo.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral("..")))
        throw recusa();
    const QString raiz = QFileInfo(pasta).canonicalFilePath();
    const QString arquivo = QDir(pasta).filePath(limpo);
    const QString real = QFileInfo(arquivo).canonicalFilePath();
    // The canonical path is empty for a file that does not exist; such a name passes here and the
    // caller reports it as not found. The added slash keeps a sibling folder "scripts2" from
    // counting as inside "scripts".
    if (!real.isEmpty() && (raiz.isEmpty() || !real.startsWith(raiz + '/'))) throw recusa();
    return arquivo;
}

// Table and column names are pasted into SQL text, not bound as parameters, so nothing but a plain
// identifier of up to 31 characters may get through.
bool identificadorValido(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    return re.match(nome).hasMatch();
}

bool tabelaExiste(TvdConnection& conexao, const QString& tabela) {
    // Firebird stores unquoted names in capitals, hence the upper-case comparison.
    QSqlQuery q = conexao.Executa(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(tabela.toUpper()));
    return q.next() && q.value(0).toInt() > 0;
}

// Records the section date; a control table without its row gets the row, so the date is never lost.
void gravaData(TvdConnection& conexao, const QString& tabela, const QString& coluna, const QDate& data) {
    const QString valor = DataScriptSQL(data);
    if (conexao.ExecutaComando(QStringLiteral("UPDATE %1 SET %2=%3").arg(tabela, coluna, valor)) == 0)
        conexao.ExecutaComando(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, coluna, valor));
}

}  // namespace

// Stricter than the header test of ListaDatasScript: the line must end with the bracket and the
// date needs two-digit day and month. "[01/02/2024]" has exactly the 12 characters required;
// "[1/2/2024]" is refused here but accepted there.
bool EhDataScript(const QString& texto) {
    if (!texto.startsWith('[') || !texto.endsWith(']') || texto.size() < 12) return false;
    return QDate::fromString(texto.mid(1, 10), QStringLiteral("dd/MM/yyyy")).isValid();
}

// A "[" in the first column makes a line a header, and one without a valid date stops the whole
// script. A statement line that has to begin with "[" must therefore be indented.
std::vector<TSecaoScript> ListaDatasScript(const QStringList& linhas, const QString& nomeArquivo) {
    std::vector<TSecaoScript> secoes;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        if (!linha.startsWith('[')) continue;
        bool ok = false;
        const QDate d = dataDoCabecalho(linha, &ok);
        if (!ok)
            throw EvdErro(QStringLiteral("Data inválida no cabeçalho de seção \"%1\" (linha %2) do script \"%3\".")
                              .arg(linha.trimmed())
                              .arg(i + 1)
                              .arg(nomeArquivo));
        // The header is kept without any text after the bracket, and the line index counts from 0,
        // unlike the number in the message above.
        secoes.push_back({d, linha.left(linha.indexOf(']') + 1), i});
    }
    return secoes;
}

// Works on the engine's English wording, so a message in another language is not recognised and
// the error then counts as a real one.
bool EhErroObjetoInexistente(const QString& erroBanco) {
    static const QRegularExpression re(QStringLiteral("does not exist|not found|is not defined"), QRegularExpression::CaseInsensitiveOption);
    return re.match(erroBanco).hasMatch();
}

// Firebird reads a date with dots as day, month, year, whereas slashes would mean month first: 5
// March 2024 becomes '05.03.2024'.
QString DataScriptSQL(const QDate& data) { return '\'' + data.toString(QStringLiteral("dd.MM.yyyy")) + '\''; }

TExecutorScriptSQL::TExecutorScriptSQL(QString pastaScripts, TExecuta executa)
    : m_pasta(std::move(pastaScripts)), m_executa(std::move(executa)) {}

// Each pass of the outer loop gathers one statement character by character, then runs it, follows
// it into another file or takes it as a change of terminator. The terminator is a copy, so a SET
// TERM inside a nested file does not reach the calling script.
void TExecutorScriptSQL::ExecutaScriptSQL(const QString& texto, QChar terminador) {
    QString t = texto.trimmed();
    QChar marca = kMarcaFimPadrao;
    if (!t.endsWith(marca)) t += marca;
    int pos = 0;
    while (pos < t.size() && t.at(pos) != marca) {
        QString comando;
        bool naMarca = false;
        // Quotes and comments are copied as they stand: a terminator or an end mark inside a
        // literal, a quoted name or a comment does not end the statement.
        QChar aspa;
        enum { Codigo, ComentarioLinha, ComentarioBloco } estado = Codigo;
        while (pos < t.size()) {
            const QChar c = t.at(pos);
            const QChar seguinte = pos + 1 < t.size() ? t.at(pos + 1) : QChar();
            if (!aspa.isNull()) {
                if (c == aspa) aspa = QChar();  // a doubled quote closes and reopens: same result
            } else if (estado == ComentarioLinha) {
                if (c == '\n') estado = Codigo;
            } else if (estado == ComentarioBloco) {
                if (c == '*' && seguinte == '/') {
                    comando += c;
                    ++pos;
                    estado = Codigo;
                    comando += t.at(pos);
                    ++pos;
                    continue;
                }
            } else if (c == '\'' || c == '"') {
                aspa = c;
            } else if (c == '-' && seguinte == '-') {
                estado = ComentarioLinha;
            } else if (c == '/' && seguinte == '*') {
                estado = ComentarioBloco;
                comando += c;
                ++pos;
                comando += t.at(pos);
                ++pos;
                continue;
            } else if (c == terminador) {
                break;
            } else if (c == marca && marcaEncerra(t, pos)) {
                naMarca = true;
                break;
            }
            comando += c;
            ++pos;
        }
        // The text can run out before the mark is seen: a last line "-- end" gets the added mark
        // inside the comment. That counts as the end too.
        if (pos >= t.size()) naMarca = true;
        const QString maiusculo = comando.toUpper();
        if (maiusculo.contains(QStringLiteral("EXECUTE SCRIPT"))) {
            // The file name is what stands between the first two double quotes: in EXECUTE SCRIPT
            // "a.sql" they are at 15 and 21, giving the five characters from 16.
            const int a = comando.indexOf('"');
            const int b = a < 0 ? -1 : comando.indexOf('"', a + 1);
            if (b < 0) throw EvdErro(QStringLiteral("EXECUTE SCRIPT sem nome de arquivo entre aspas: %1").arg(comando.trimmed()));
            if (m_profundidade >= kProfundidadeMaxima)
                throw EvdErro(QStringLiteral("Scripts encadeados em excesso em \"%1\".").arg(comando.trimmed()));
            const QString arquivo = arquivoDaPasta(m_pasta, comando.mid(a + 1, b - a - 1));
            if (!QFileInfo::exists(arquivo))
                throw EvdErro(QStringLiteral("Arquivo de script não encontrado: \"%1\".").arg(arquivo));
            ++m_profundidade;
            // The counter must come back down on an error as well, or later scripts run by this
            // object would meet the depth limit too early.
            try {
                ExecutaScriptSQL(leLinhas(arquivo).join('\n'), terminador);
            } catch (...) {
                --m_profundidade;
                throw;
            }
            --m_profundidade;
        } else if (maiusculo.contains(QStringLiteral("SET TERM"))) {
            const QString s = comando.trimmed();
            // The last character is the new sign: "SET TERM ^ ;" arrives here without its ";" and
            // makes "^" the terminator. When the statement was closed by the end mark, it is the
            // mark that changes.
            const QChar novo = s.isEmpty() ? QChar() : s.back();
            if (!novo.isNull() && !novo.isSpace()) {
                if (naMarca) {
                    marca = novo;
                    // The closing character of the text has to follow the new mark, since the
                    // outer loop stops only where it finds the current one.
                    t[t.size() - 1] = novo;
                } else {
                    terminador = novo;
                }
            }
        } else if (!soComentarios(comando)) {
            m_executa(comando.trimmed());
        }
        // A terminator is stepped over; an end mark is left in place so that the outer loop sees
        // it and stops.
        if (!naMarca) ++pos;
    }
}

// Returns the greatest date among the sections run, or empty when the script is missing or nothing
// in it was due. Sections are committed one by one, so an error in a later one leaves the earlier
// ones applied and dated.
TDataScript AtualizaBancoPorScript(TvdConnection& conexao, const QString& arquivoScript, const QString& tabela,
                                   bool usoExclusivo, const QString& coluna, const QDate& dataRelease,
                                   const QDate& ultimaData, const TProgressoScript& progresso) {
    if (!QFileInfo::exists(arquivoScript)) return std::nullopt;
    if (!identificadorValido(tabela) || !identificadorValido(coluna))
        throw EvdErro(QStringLiteral("Tabela ou coluna de controle inválida: %1.%2").arg(tabela, coluna));
    const QStringList linhas = leLinhas(arquivoScript);
    const std::vector<TSecaoScript> secoes = ListaDatasScript(linhas, QFileInfo(arquivoScript).fileName());
    // An empty or cut script would leave a database without its tables and no word of it.
    if (secoes.empty())
        throw EvdErro(QStringLiteral("O script de atualização \"%1\" não contém nenhuma seção datada.")
                          .arg(QFileInfo(arquivoScript).fileName()));

    std::vector<size_t> selecionadas;
    for (size_t i = 0; i < secoes.size(); ++i) {
        // The lower limit is exclusive, the upper inclusive: with a last date of 10/03 and a
        // release of 20/04, sections of 15/03 and 20/04 are taken, those of 10/03 and 21/04 are
        // not. An invalid last date removes the lower limit.
        const QDate& d = secoes[i].data;
        if ((!ultimaData.isValid() || ultimaData < d) && d <= dataRelease) selecionadas.push_back(i);
    }
    if (selecionadas.empty()) return std::nullopt;

    // The body ends at the next header of any section: an older section is never run again from here.
    const auto corpoDa = [&](size_t i) {
        const int fim = i + 1 < secoes.size() ? secoes[i + 1].linha : static_cast<int>(linhas.size());
        QStringList corpo;
        for (int l = secoes[i].linha + 1; l < fim; ++l)
            if (!linhas.at(l).trimmed().isEmpty()) corpo << linhas.at(l);
        return corpo;
    };
    // The statements are counted first (the files are read, nothing runs), so progress has its whole.
    int total = 0, feitos = 0, percentual = -1;
    if (progresso) {
        // Files named by EXECUTE SCRIPT are opened in this pass too, so their statements are part
        // of the total.
        TExecutorScriptSQL contador(QFileInfo(arquivoScript).absolutePath(), [&](const QString&) { ++total; });
        try {
            for (size_t i : selecionadas) contador.ExecutaScriptSQL(corpoDa(i).join('\n'));
        } catch (const EvdErro&) {
            // A faulty script is reported by the run itself, with its section and statement.
        }
        progresso(0, total);
    }
    const auto avanca = [&] {
        ++feitos;
        const int p = total > 0 ? feitos * 100 / total : 100;
        // Reports only when the whole percentage changes: of 300 statements the first gives 0 and
        // is shown, the second is still 0 and is not, the third gives 1.
        if (progresso && p != percentual) {
            percentual = p;
            progresso(feitos, total);
        }
    };

    TDataScript maior;
    // Runs from the bottom of the file upwards, which is date order only if the newest section
    // stands at the top. The control table keeps the date of the section run last, so the file
    // must hold that order.
    for (auto it = selecionadas.rbegin(); it != selecionadas.rend(); ++it) {
        const TSecaoScript& secao = secoes[*it];
        const QStringList corpo = corpoDa(*it);
        // A header with nothing below it is passed over: no date is recorded and exclusive use is
        // not required.
        if (corpo.isEmpty()) continue;
        // Tested here and not at the start, so that a database in use by others is no obstacle
        // when there is nothing to run.
        if (!usoExclusivo) throw EBancoNaoMonoUsuario();

        auto falha = [&](const QString& comando, const QString& erro) {
            return EErroScriptSQL(msgProblemaAtualizar() + comando + "\r\nMensagem:\r\n" + erro +
                                      QStringLiteral("\r\n\r\nSeção do script: %1 (%2)")
                                          .arg(secao.cabecalho, QFileInfo(arquivoScript).fileName()),
                                  secao.cabecalho, comando, erro);
        };
        int executados = 0;
        TExecutorScriptSQL executor(QFileInfo(arquivoScript).absolutePath(), [&](const QString& comando) {
            ++executados;
            try {
                conexao.Executa(comando);
            } catch (const EvdErroBanco& e) {
                // Dropping something that is not there counts as done and the section goes on. Any
                // other engine error leaves through the exception, which keeps the section from
                // being committed.
                if (!(comando.toUpper().contains(QStringLiteral("DROP")) && EhErroObjetoInexistente(e.Mensagem())))
                    throw falha(comando, e.Mensagem());
            }
            avanca();
        });

        // A table created by this very section is unknown to its own transaction: its date goes in right after.
        const bool controleExistia = tabelaExiste(conexao, tabela);
        try {
            // The scope is gone (the section undone) before a handler below runs.
            TEscopoTransacao transacao(conexao);
            executor.ExecutaScriptSQL(corpo.join('\n'));
            // Reached when the body holds nothing but comments or SET TERM lines: it is reported
            // instead of being dated as applied.
            if (executados == 0)
                throw EvdErro(QStringLiteral("A seção %1 do script \"%2\" não contém nenhum comando.")
                                  .arg(secao.cabecalho, QFileInfo(arquivoScript).fileName()));
            // Written in the same transaction as the statements, so the section and its date are
            // committed or undone together.
            if (controleExistia) gravaData(conexao, tabela, coluna, secao.data);
            try {
                transacao.Commit();
            } catch (const EvdErroBanco& e) {
                throw falha(QStringLiteral("COMMIT"), e.Mensagem());
            }
        } catch (const EErroScriptSQL&) {
            // This error already names its section and statement and goes out unchanged; the
            // handler below adds the section to the others, with an empty statement.
            throw;
        } catch (const EvdErro& e) {
            throw falha(QString(), e.Mensagem());
        }
        // The section is committed by now, so its new control table can be seen; an error from
        // here on no longer undoes the section.
        if (!controleExistia) {
            TEscopoTransacao transacao(conexao);
            if (!tabelaExiste(conexao, tabela))
                throw EvdErro(QStringLiteral("A tabela de controle %1 não existe após a seção %2.").arg(tabela, secao.cabecalho));
            gravaData(conexao, tabela, coluna, secao.data);
            transacao.Commit();
        }
        if (!maior || secao.data > *maior) maior = secao.data;
    }
    return maior;
}
