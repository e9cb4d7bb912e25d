/*
 * Finds, reads and checks ";"-separated exchange files with free functions that keep no state
 * between calls. The mask builders say which names to look for, ArquivosPastaUlmbrook filters a
 * folder by such a mask, and LeLinhasArquivoUlmbrook turns a file into lines.
 * ValidaArquivoUlmbrook reads the file itself, loads the accepted codes once and tests line by
 * line. A refusal is a message plus the result 0, whereas a code that is no integer leaves as an
 * EvdErro exception.
 */
#include "customers/ulmbrook/UlmbrookMetodos.h"

#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Win1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

int SeparadoresUlmbrook(QChar tipo) { return tipo.toUpper() == QLatin1Char('F') ? 9 : 4; }

QChar TipoArquivoUlmbrook(const QString& nome) {
    return nome.endsWith(QLatin1Char('F'), Qt::CaseInsensitive) ? QLatin1Char('F') : QLatin1Char('R');
}

QString SerieInstalacaoUlmbrook(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 nuSerie FROM emrConfig"), QStringLiteral("SerieInstalacaoUlmbrook"));
    return q.next() ? q.value(0).toString() : QString();
}

QString PrefixoArquivoUlmbrook(const QString& serie, const QString& empresa) { return serie.trimmed() + empresa.trimmed(); }

QString MascaraLocalUlmbrook(const QString& prefixo, QChar tipo) { return prefixo + QStringLiteral("*.Mirel") + tipo; }

QString MascaraFTPUlmbrook(const QString& serie, const QString& empresa, QChar tipo) {
    return QStringLiteral("/Envio/") + serie + empresa.trimmed() + QStringLiteral("_*.Mirel") + tipo;
}

QString NomeArquivoEntradaUlmbrook(const QString& entrada) { return entrada.section(QLatin1Char('/'), -1); }

bool NomeCasaMascaraUlmbrook(const QString& nome, const QString& mascara) {
    // The pattern is unanchored and could match just a part of the name, so the return below
    // demands a match from position 0 over the full length. With the mask "12*.MirelR",
    // "x12a.MirelR" matches from position 1 and is refused.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(NomeArquivoEntradaUlmbrook(mascara),
                                                                                QRegularExpression::UnanchoredWildcardConversion),
                                QRegularExpression::CaseInsensitiveOption);
    const QString n = NomeArquivoEntradaUlmbrook(nome);
    const QRegularExpressionMatch m = re.match(n);
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == n.size();
}

QStringList ArquivosPastaUlmbrook(const QString& pasta, const QString& mascara) {
    QStringList r;
    const QDir d(pasta);
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase))
        if (NomeCasaMascaraUlmbrook(nome, mascara)) r << nome;
    return r;
}

// Cuts year, month and day by position, without checking that the text is a date: "05/03/2024"
// gives "20240305". The key for an empty date sorts before real ones.
QString ChaveDataOrdenacao(const QString& data) {
    const QString d = data.trimmed();
    if (d.isEmpty()) return QStringLiteral("00000000");
    return d.mid(6, 4) + d.mid(3, 2) + d.left(2);
}

bool LeLinhasArquivoUlmbrook(const QString& caminho, QStringList& linhas) {
    linhas.clear();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bruto = f.readAll();
    const QString texto = DecodificaWin1252(bruto);
    linhas = texto.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which goes here. One piece at most is
    // dropped, so a further blank line at the end stays in the list. An empty file gives an empty
    // list and still returns true.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return true;
}

int ContaSeparadoresUlmbrook(const QString& linha) { return int(linha.count(QLatin1Char(';'))); }

QStringList PedacosLinhaUlmbrook(const QString& linha, int quantos) {
    QStringList partes = linha.split(QLatin1Char(';'));
    QStringList r;
    // The last part has no separator after it and is left out: "1;2;3" with `quantos` 4 gives "1",
    // "2" and two empty pieces.
    for (int i = 0; i < quantos; ++i) r << (i < partes.size() - 1 ? partes[i].trimmed() : QString());
    return r;
}

QString MesReferenciaUlmbrook(const QString& primeiraLinha) { return primeiraLinha.mid(3, 7); }

// The pattern checks the shape alone. "13/2024" passes it and yields an invalid QDate, so callers
// must test isValid().
QDate PrimeiroDiaMesUlmbrook(const QString& mes) {
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(mes);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
}

QString VerificaTamanhoTextoUlmbrook(const QString& texto, int maximo, const QString& campo) {
    if (texto.size() <= maximo) return {};
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.").arg(campo).arg(maximo);
}

int CodigoInteiroUlmbrook(const QString& pedaco) {
    bool ok = false;
    const int n = pedaco.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(pedaco.trimmed()));
    return n;
}

namespace {
QSet<int> codigos(TvdConnection& conexao, const QString& sql) {
    QSet<int> r;
    QSqlQuery q = conexao.Executa(sql, QStringLiteral("ValidaArquivoUlmbrook"));
    while (q.next()) r.insert(q.value(0).toInt());
    return r;
}
}  // namespace

int ValidaArquivoUlmbrook(TvdConnection& conexao, const QString& caminho, int separadores) {
    QStringList linhas;
    if (!LeLinhasArquivoUlmbrook(caminho, linhas) || linhas.isEmpty()) {
        MensagemErro(kMsgArquivoForaPadraoUlmbrook);
        return 0;
    }
    // The path's last letter picks the code table while the caller supplies the separator count,
    // so the two must agree: 4 with a feed path, 9 with a financial one.
    const bool racao = caminho.endsWith(QLatin1Char('R'), Qt::CaseInsensitive);
    const QSet<int> validos =
        racao ? codigos(conexao, QStringLiteral("SELECT cdRacao FROM efabRacao WHERE flIntegradora = 'S'"))
              : codigos(conexao, QStringLiteral("SELECT cdConta FROM ecusUlmbrookConta"));
    for (const QString& linha : linhas) {
        if (linha.isEmpty() || ContaSeparadoresUlmbrook(linha) != separadores) {
            MensagemErro(kMsgArquivoForaPadraoUlmbrook);
            return 0;
        }
        const QStringList p = PedacosLinhaUlmbrook(linha, separadores);
        // Index 3 is the fourth piece: in "a;b;c;12;" the code is 12. An empty or non-numeric
        // piece throws here instead of returning 0.
        if (racao && !validos.contains(CodigoInteiroUlmbrook(p.value(3)))) {
            MensagemErro(kMsgRacaoInvalidaUlmbrook);
            return 0;
        }
        if (!racao && !validos.contains(CodigoInteiroUlmbrook(p.value(1)))) {
            MensagemErro(kMsgContaInvalidaUlmbrook);
            return 0;
        }
    }
    return int(linhas.size());
}
