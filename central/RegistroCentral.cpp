/*
 * Renders field values into the lines of the central record file and writes them to disk. Code
 * that fills a TRegistro gets its line from Linha, which renders fields 3 to 60 by their number,
 * and TArquivoRegistros encodes that line and keeps a running line count. Cria has to come before
 * any EscreveLinha, and EscreveRodape comes last because the trailer reports the count and closes
 * the file. A number or date that cannot be read, like a failed write, surfaces as EvdErro.
 */
#include "central/RegistroCentral.h"

#include "core/util/Excecoes.h"
#include "core/util/Texto.h"
#include "core/util/Win1252.h"

#include <QLocale>
#include <cmath>
#include <algorithm>
#include <QStringList>

namespace RegistroCentral {

TTipoCampo TipoCampo(int campo) {
    if (campo >= 23 && campo <= 27) return TTipoCampo::Numero;
    if (campo >= 28 && campo <= 33) return TTipoCampo::Data;
    if (campo >= 34) return TTipoCampo::Texto;
    return TTipoCampo::Simples;
}

QString RenderizaNumero(const QString& valor) {
    if (valor.isEmpty()) return {};
    bool ok = false;
    // Blanks around the number are accepted, but a value made of blanks alone is not empty and
    // ends in the error. "nan" and "inf" parse as doubles, so isfinite has to refuse them. "12.5"
    // becomes "12.50000".
    const double numero = QLocale::c().toDouble(valor.trimmed(), &ok);
    if (!ok || !std::isfinite(numero)) throw EvdErro(QStringLiteral("O valor \"%1\" não é um número.").arg(valor));
    return QString::number(numero, 'f', 5);
}

QString RenderizaData(const QString& valor) {
    if (valor.isEmpty()) return {};
    // yyyy-mm-dd, then optionally "T" (or a blank) and hh:nn, seconds and their fraction
    const QString v = valor.trimmed();
    // True when the n characters from position de are all 0 to 9. Running past the end gives
    // false, and the upper bound keeps out the digits of other scripts that isDigit accepts.
    const auto digitos = [&v](qsizetype de, qsizetype n) {
        for (qsizetype i = de; i < de + n; ++i)
            if (i >= v.size() || !v[i].isDigit() || v[i].unicode() > u'9') return false;
        return true;
    };
    bool ok = v.size() >= 10 && digitos(0, 4) && v[4] == u'-' && digitos(5, 2) && v[7] == u'-' && digitos(8, 2);
    QString hora = QStringLiteral("0000");
    // Once anything follows the date, hours and minutes must both be there: "2024-03-05T14" is
    // refused.
    if (ok && v.size() > 10) {
        ok = v.size() >= 16 && (v[10] == u'T' || v[10] == u' ') && digitos(11, 2) && v[13] == u':' && digitos(14, 2);
        hora = v.mid(11, 2) + v.mid(14, 2);
        if (ok && v.size() > 16) {
            ok = v.size() >= 19 && v[16] == u':' && digitos(17, 2);
            if (ok && v.size() > 19) ok = v[19] == u'.' && v.size() > 20 && digitos(20, v.size() - 20);
        }
    }
    if (!ok) throw EvdErro(QStringLiteral("O valor \"%1\" não é uma data.").arg(valor));
    // Seconds are checked for form but written as 00: "2024-03-05T14:30:59" becomes "05032024
    // 143000".
    return v.mid(8, 2) + v.mid(5, 2) + v.left(4) + QLatin1Char(' ') + hora + QStringLiteral("00");
}

QString RenderizaTexto(const QString& valor) {
    if (valor.isEmpty()) return {};
    // Most texts need nothing: no quote, caret, control character or blank at either end.
    if (valor.front().unicode() > 32 && valor.back().unicode() > 32 &&
        std::none_of(valor.begin(), valor.end(), [](QChar c) { return c.unicode() < 32 || c == u'^' || c == u'"'; }))
        return valor;
    QString r = valor;
    // The caret separates the fields, so one left in a text would shift every field after it.
    r.replace(QLatin1Char('^'), QStringLiteral("&#94;"));
    r.replace(QLatin1Char('"'), QStringLiteral("&#34;"));
    qsizetype ini = 0, fim = r.size();
    while (ini < fim && r[ini].unicode() <= 32) ++ini;
    while (fim > ini && r[fim - 1].unicode() <= 32) --fim;
    r = r.mid(ini, fim - ini);
    // A line feed inside the text stays, so one record can span several lines of the file;
    // EscreveLinha counts them.
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\t'));
    return r;
}

QString RenderizaCampo(int campo, const QString& valor) {
    switch (TipoCampo(campo)) {
    case TTipoCampo::Numero: return RenderizaNumero(valor);
    case TTipoCampo::Data: return RenderizaData(valor);
    case TTipoCampo::Texto: return RenderizaTexto(valor);
    case TTipoCampo::Simples: break;
    }
    return valor;
}

void TRegistro::Limpa() {
    codigo.clear();
    primeiro.clear();
    for (QString& v : valores) v.clear();
}

// Field 3 is index 0 and field 60 index 57. Any other number makes at() throw, as the cast turns a
// negative index into a huge one.
QString& TRegistro::Campo(int campo) { return valores.at(static_cast<size_t>(campo - 3)); }
const QString& TRegistro::Campo(int campo) const { return valores.at(static_cast<size_t>(campo - 3)); }

QString TRegistro::Linha() const {
    // Fields 1 and 2 go in unrendered. An empty field still gets its separator, which keeps the
    // positions fixed.
    QString linha = codigo + kSeparador + primeiro;
    for (int campo = 3; campo <= kCampos; ++campo) {
        linha += kSeparador;
        linha += RenderizaCampo(campo, Campo(campo));
    }
    return linha;
}

QString LinhaCabecalho(const TCabecalho& c) {
    TRegistro r;
    r.codigo = QStringLiteral("0");
    r.primeiro = c.marca;
    QString nome = c.nmEmpresa;
    nome.remove(QLatin1Char('"'));
    // Field 54 is a text field, so Linha escapes carets and quotes in the joined parts. Year 2024
    // and month 3 give "2024/03".
    r.Campo(54) = QStringList{QString::number(c.ano).rightJustified(4, QLatin1Char('0')) + QLatin1Char('/') +
                                  QString::number(c.mes).rightJustified(2, QLatin1Char('0')),
                              c.serie + QLatin1Char('-') + c.cdEmpresa,
                              ChangeCharEsp(nome),
                              c.release,
                              c.flSPS,
                              c.periodo,
                              c.flInicioSemana}
                      .join(QLatin1Char('#'));
    return r.Linha();
}

QString LinhaRodape(int linhas) { return QStringLiteral("99^^") + QString::number(linhas); }

void TArquivoRegistros::Cria(const QString& caminho) {
    Fecha();
    m_linhas = 0;
    m_arquivo.setFileName(caminho);
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EvdErro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(caminho, m_arquivo.errorString()));
    // The permissions given to open apply to a file it creates; one that already existed keeps its
    // own until this call.
    m_arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TArquivoRegistros::EscreveLinha(const QString& linha) {
    const QByteArray bytes = CodificaWin1252(linha) + "\r\n";
    if (m_arquivo.write(bytes) != bytes.size())
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_arquivo.fileName(), m_arquivo.errorString()));
    // The line itself plus each line feed kept in its texts: a record with two of them adds 3.
    m_linhas += 1 + static_cast<int>(linha.count(QLatin1Char('\n')));
}

void TArquivoRegistros::EscreveRodape() {
    // The trailer counts itself: after 10 lines it says 11.
    EscreveLinha(LinhaRodape(m_linhas + 1));
    Fecha();
}

void TArquivoRegistros::Fecha() {
    if (!m_arquivo.isOpen()) return;
    // Written bytes may still be in the buffer, so a full disk can show up only here. The file is
    // closed before the error is raised.
    const bool ok = m_arquivo.flush();
    m_arquivo.close();
    if (!ok) throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(m_arquivo.fileName()));
}

}  // namespace RegistroCentral
