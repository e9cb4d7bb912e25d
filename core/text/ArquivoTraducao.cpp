/*
 * Turns the text of a language file into a lookup table for one language. Carrega reads the file
 * and passes it to CarregaTexto, which keeps the entries under the requested heading and undoes
 * their escapes; PegaTxtId then answers from that table. Each load empties the table first, so an
 * object holds one language at a time.
 */
#include "core/text/ArquivoTraducao.h"

#include <QFile>
#include <QStringList>

bool TArquivoTraducao::Carrega(const QString& arquivo, const QString& sigla) {
    // Cleared before the open, so a failed load does not leave the previous language in use.
    m_entradas.clear();
    m_possuiIdioma = false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    CarregaTexto(QString::fromUtf8(f.readAll()), sigla);
    return true;
}

void TArquivoTraducao::CarregaTexto(const QString& conteudo, const QString& sigla) {
    m_entradas.clear();
    m_possuiIdioma = false;
    const QString secao = sigla.trimmed().toUpper();
    bool naSecao = false;
    const QStringList linhas = conteudo.split(QLatin1Char('\n'));
    for (QString linha : linhas) {
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        if (linha.startsWith(QChar(0xFEFF))) linha.remove(0, 1);
        // A # starts a comment only in the first column; after a space it is ordinary text.
        if (linha.trimmed().isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.trimmed().endsWith(QLatin1Char(']'))) {
            const QString t = linha.trimmed();
            naSecao = t.mid(1, t.size() - 2).trimmed().toUpper() == secao;
            // Set by the heading alone, so a section without entries answers "" and not "0".
            if (naSecao) m_possuiIdioma = true;
            continue;
        }
        if (!naSecao) continue;
        const int tab = linha.indexOf(QLatin1Char('\t'));
        if (tab <= 0) continue;  // no key: not an entry
        // The first TAB splits the line and later ones stay in the translation. A repeated key
        // keeps its last value.
        m_entradas.insert(linha.left(tab).toUpper(), DesfazEscapes(linha.mid(tab + 1)));
    }
}

QString TArquivoTraducao::PegaTxtId(const QString& chave) const {
    if (!m_possuiIdioma) return QStringLiteral("0");
    return m_entradas.value(chave.toUpper());
}

QString TArquivoTraducao::DesfazEscapes(const QString& valor) {
    QString r;
    r.reserve(valor.size());
    for (int i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 >= valor.size()) {
            r += c;
            continue;
        }
        const QChar n = valor.at(++i);
        if (n == QLatin1Char('r')) r += QLatin1Char('\r');
        else if (n == QLatin1Char('n')) r += QLatin1Char('\n');
        else if (n == QLatin1Char('t')) r += QLatin1Char('\t');
        else if (n == QLatin1Char('\\')) r += QLatin1Char('\\');
        else r += c, r += n;  // unknown escape: kept as written
    }
    return r;
}

QString TArquivoTraducao::FazEscapes(const QString& valor) {
    QString r = valor;
    // Backslashes go first; later, this would double those added by the other replacements.
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    r.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    r.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    r.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return r;
}
