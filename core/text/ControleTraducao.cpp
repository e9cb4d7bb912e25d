/*
 * Translates texts of the program from Portuguese and, in audit mode, records those without a
 * translation. The constructors settle the language and bind m_pegaTxtId to the caller's function
 * or to a loaded language file. Executar then searches through that lookup by id and by normalised
 * text, provided that m_multiLinguagem was switched on. English and Polish also change the default
 * locale of the whole process, which stays changed until Restaurar is called.
 */
#include "core/text/ControleTraducao.h"

#include "core/util/Pastas.h"
#include "core/text/ArquivoTraducao.h"
#include "core/text/LogFile.h"
#include "core/util/SistemaIni.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

TControlerTraducao* oTraducao = nullptr;

namespace {

// The position is the value of TipoIdioma and also the number kept in the settings, so both tables
// and the count must change together and in the same order. Number 5 is ES_UY here and "Español
// (UY)" below. The codes are the section names looked for in the language file.
const char* const kSiglas[] = {"PT", "EN", "SP", "FR", "PL", "ES_UY", "ES_AR", "ES_CL", "ES_MX", "ES_BO", "ES_CO"};
const char* const kNomes[] = {"Português (PT)", "Inglês (EN)",  "Español (SP)", "Francês (FR)",
                              "Polonês (PL)",   "Español (UY)", "Español (AR)", "Español (CL)",
                              "Español (MX)",   "Español (BO)", "Español (CO)"};
constexpr int kQuantidadeIdiomas = 11;

// "0" is not counted as missing: it says that the language has no section, so trying other
// spellings of the key would be useless. Executar still rejects it at the end.
bool naoEncontrado(const QString& resposta) { return resposta.isEmpty() || resposta == QLatin1String("-2"); }

// Whole file, CRLF after each line; false on any error.
bool salvaLinhas(const QString& arquivo, const QStringList& linhas) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QString texto;
    for (const QString& l : linhas) texto += l + QStringLiteral("\r\n");
    const QByteArray bytes = texto.toUtf8();
    return f.write(bytes) == bytes.size();
}

QStringList leLinhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // The line end after the last line leaves an empty item after the split: "a\r\nb\r\n" gives a,
    // b and "". Without this, each read and save would add a blank line.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// The sorted lists rely on this order: a binary search with another comparison would miss entries
// already there.
bool menorSemCaixa(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

bool ehNumero(const QString& chave) {
    // Trying three locales accepts both "1.234,56" and "1234.56", even after Inicializar has
    // changed the default one.
    const QLocale locais[] = {QLocale(), QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale::c()};
    for (const QLocale& l : locais) {
        bool ok = false;
        const double v = l.toDouble(chave, &ok);
        // Qt can read words such as "inf" and "nan" as doubles; they are text here and may be
        // translated.
        if (ok && std::isfinite(v)) return true;
    }
    return false;
}

bool ehData(const QString& chave) {
    // The short date of the Brazilian installations (day first), with or without the year.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})(?:/(\\d{2}|\\d{4}))?$"));
    const QRegularExpressionMatch m = re.match(chave);
    if (m.hasMatch()) {
        // Without a year the current one is assumed, so "29/02" is a date only in a leap year.
        int ano = m.captured(3).isEmpty() ? QDate::currentDate().year() : m.captured(3).toInt();
        // Two digits below 50 fall in the 2000s and the rest in the 1900s: 49 gives 2049 and 50
        // gives 1950.
        if (m.captured(3).size() == 2) ano += ano < 50 ? 2000 : 1900;
        // An impossible day such as 31/02/2024 ends here as false, without a try in the default
        // locale.
        return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt()).isValid();
    }
    return QLocale().toDate(chave, QLocale::ShortFormat).isValid();
}

}  // namespace

QString TIdioma::Sigla() const {
    const int n = int(m_tipo);
    return n >= 0 && n < kQuantidadeIdiomas ? QString::fromLatin1(kSiglas[n]) : QString();
}

QString ArquivoListaIdiomas() { return Pastas::ArquivoDados(QStringLiteral("idiomas.ini")); }

QStringList LeArquivoListaIdiomas() { return leLinhas(ArquivoListaIdiomas()); }

bool GravaArquivoListaIdiomas(const QStringList& itens) { return salvaLinhas(ArquivoListaIdiomas(), itens); }

IIdiomaPtr TFabricaIdioma::GetInstance(TipoIdioma tipo) { return std::make_shared<TIdioma>(tipo); }

// Both an empty setting and an exception while reading give "0", which is Portuguese, so a
// settings problem does not stop the program from starting.
QString GetIdiomaConfigurado() {
    try {
        const QString v = LeIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("0"));
        return v.isEmpty() ? QStringLiteral("0") : v;
    } catch (...) {
        return QStringLiteral("0");
    }
}

TipoIdioma GetTipoIdioma(const QString& valor) {
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    // A number outside the table would name no language: the program stays in Portuguese.
    if (!ok || n < 0 || n >= kQuantidadeIdiomas) return TipoIdioma::PT;
    return TipoIdioma(n);
}

// Makes the form of a text used as a search key: " Configuração " becomes "Configuracao", and
// Executar upper-cases it afterwards. A change here alters the keys that the language file has to
// contain.
QString EliminarCaracteres(const QString& texto) {
    // The two strings are matched by position and must keep the same length.
    static const QString acentos = QStringLiteral("ÀÁÂÃàáâãÒÓÔÕòóôõÈÉÊèéêÌÍÎìíîÙÚÛùúûÇç");
    static const QString simples = QStringLiteral("AAAAaaaaOOOOooooEEEeeeIIIiiiUUUuuuCc");
    QString r = texto;
    for (QChar& c : r) {
        const int i = acentos.indexOf(c);
        if (i >= 0) c = simples.at(i);
    }
    // This second pass handles what the first leaves, such as ª, º, ü and ², and can also remove a
    // character, which a one-for-one swap cannot: "m²" becomes "m2" and "&Abrir" becomes "Abrir".
    static const QString especiais = QStringLiteral("ãáàªêéíõôóºüúç&²");
    static const QStringList trocas = {"a", "a", "a", "a", "e", "e", "i", "o", "o", "o", "o", "u", "u", "c", "", "2"};
    for (int i = 0; i < especiais.size(); ++i) r.replace(especiais.at(i), trocas.at(i));
    // Trimming comes last because removing the & can expose a space: "& Sair" ends as "Sair".
    // Control characters at the ends go too.
    int ini = 0, fim = r.size();
    while (ini < fim && r.at(ini).unicode() <= ' ') ++ini;
    while (fim > ini && r.at(fim - 1).unicode() <= ' ') --fim;
    return r.mid(ini, fim - ini);
}

QString SubstituiEspacosEmBranco(const QString& texto) {
    QString r = texto;
    return r.replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool AddLinha(const QString& arquivo, const QString& linha) {
    if (arquivo.isEmpty()) return false;
    return GravaLinhaArquivo(arquivo, linha, false);
}

TControlerTraducao::TControlerTraducao() {
    Cria(TFabricaIdioma::GetInstance(GetTipoIdioma(GetIdiomaConfigurado())));
}

TControlerTraducao::TControlerTraducao(IIdiomaPtr idioma, const QString& arquivo) : m_arquivo(arquivo) {
    Cria(std::move(idioma));
}

// With a lookup supplied by the caller no language file is read, and DeveTraduzir does not ask
// whether one exists.
TControlerTraducao::TControlerTraducao(IIdiomaPtr idioma, TPegaTxtId pegaTxtId) : m_pegaTxtId(std::move(pegaTxtId)) {
    Cria(std::move(idioma));
}

void TControlerTraducao::Cria(IIdiomaPtr idioma) {
    CriaLista();
    // A null language becomes Portuguese, so m_idioma can be used without a test from here on.
    m_idioma = idioma ? std::move(idioma) : TFabricaIdioma::GetInstance(TipoIdioma::PT);
    // The locale has to be saved before Inicializar replaces the default, or Restaurar would bring
    // back the replaced one.
    m_localeSalvo = QLocale();
    m_auditar = Auditar();
    if (!DeveTraduzir()) return;
    CarregaArquivo();
    Inicializar();
    // "AJUDA" serves as a probe: "0" means that the file has no section for the language. An empty
    // answer still turns translation on, because the section exists and only this key is absent.
    if (DeveTraduzir() && m_pegaTxtId) m_multiLinguagem = m_pegaTxtId(QStringLiteral("AJUDA")) != QLatin1String("0");
}

// Serves for a language file that was absent or unreadable at construction. Once a lookup is
// bound, CarregaArquivo returns at once and only the flag is worked out again.
void TControlerTraducao::CarregaTraducoes() {
    if (!DeveTraduzir()) return;
    CarregaArquivo();
    m_multiLinguagem = m_pegaTxtId && m_pegaTxtId(QStringLiteral("AJUDA")) != QLatin1String("0");
}

TControlerTraducao::~TControlerTraducao() {
    // Releases the lookup, and with it the loaded table. The writes below are guarded because an
    // exception leaving a destructor would end the program.
    m_pegaTxtId = nullptr;
    try {
        if (m_auditar && !m_naoTraduzidos.isEmpty())
            salvaLinhas(Pastas::ArquivoDados(QStringLiteral("LogTraducoes.txt")), m_naoTraduzidos);
        GravaArquivoListaIdiomas(m_listaIdiomas);
    } catch (...) {
    }
}

void TControlerTraducao::CriaLista() {
    m_listaIdiomas.clear();
    // Gives items such as "5 - Español (UY)", where the leading number is the value that the
    // settings use.
    for (int i = 0; i < kQuantidadeIdiomas; ++i)
        m_listaIdiomas << QStringLiteral("%1 - %2").arg(i).arg(QString::fromUtf8(kNomes[i]));
}

QString TControlerTraducao::GetNomeArquivo() const {
    // A file name given to the constructor goes before both folders.
    if (!m_arquivo.isEmpty()) return m_arquivo;
    // A language file in the data folder overrides the shipped one.
    const QString local = Pastas::ArquivoDados(QStringLiteral("Linguagem.txt"));
    if (QFileInfo::exists(local)) return local;
    return Pastas::ArquivoCompartilhado(QStringLiteral("idiomas/Linguagem.txt"));
}

bool TControlerTraducao::DeveTraduzir() const {
    if (!m_idioma || m_idioma->Tipo() == TipoIdioma::PT) return false;
    return m_pegaTxtId || QFileInfo::exists(GetNomeArquivo());
}

void TControlerTraducao::CarregaArquivo() {
    if (m_pegaTxtId) return;
    auto arquivo = std::make_shared<TArquivoTraducao>();
    // An unreadable file leaves the lookup unbound, so translation stays off.
    if (!arquivo->Carrega(GetNomeArquivo(), m_idioma->Sigla())) return;
    // The lambda shares ownership of the table, which therefore lives for as long as the lookup is
    // bound.
    m_pegaTxtId = [arquivo](const QString& chave) { return arquivo->PegaTxtId(chave); };
}

void TControlerTraducao::Inicializar() {
    m_charset = 1;
    // Languages other than these two keep the current default locale.
    if (m_idioma->Tipo() == TipoIdioma::EN) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    } else if (m_idioma->Tipo() == TipoIdioma::PL) {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_charset = 238;
    }
}

void TControlerTraducao::Restaurar() { QLocale::setDefault(m_localeSalvo); }

QString TControlerTraducao::GetFlag() const { return QString::number(int(m_idioma->Tipo())); }

// Audit mode is switched on by the setting or by "T" as the first program argument. A failure to
// read them counts as off.
bool TControlerTraducao::Auditar() {
    try {
        if (LeIniSistema(QStringLiteral("Config"), QStringLiteral("VerificaTraducao"), QStringLiteral("N")).toUpper() ==
            QLatin1String("S"))
            return true;
        return QCoreApplication::arguments().value(1) == QLatin1String("T");
    } catch (...) {
        return false;
    }
}

// Expects the normalised key. Symbols, numbers and dates read the same in each language, so
// leaving early also keeps them out of the audit lists.
bool TControlerTraducao::NuncaTraduzido(const QString& chave) {
    if (chave == QLatin1String("-") || chave == QLatin1String("%") || chave == QLatin1String("/") ||
        chave == QLatin1String("-->"))
        return true;
    return ehNumero(chave) || ehData(chave);
}

// Searches from the most exact key to the loosest and returns the text unchanged when nothing is
// found. "Deseja sair?" is tried as DESEJA SAIR?, DESEJA_SAIR?, DESEJA SAIR and DESEJA_SAIR; if
// one of the last two matches, the "?" is put back after the translation.
QString TControlerTraducao::Executar(const QString& texto, const QString& id) {
    QString resultado = texto;
    if (!m_multiLinguagem || !m_pegaTxtId) return resultado;
    const QString original = texto;
    const QString chave = EliminarCaracteres(texto).toUpper();
    if (NuncaTraduzido(chave)) return resultado;

    QString resposta;
    QString final;
    // The id has priority, and the text is searched only when the id is absent or not found.
    if (!id.isEmpty()) resposta = m_pegaTxtId(id.toUpper());
    if (!chave.isEmpty() && naoEncontrado(resposta)) resposta = m_pegaTxtId(chave);
    if (!chave.isEmpty() && naoEncontrado(resposta)) {
        resposta = m_pegaTxtId(SubstituiEspacosEmBranco(chave));
        static const QString pontuacao = QStringLiteral("!.:;?");
        if (naoEncontrado(resposta) && pontuacao.contains(chave.back())) {
            const QString semFinal = chave.left(chave.size() - 1);
            resposta = m_pegaTxtId(semFinal);
            if (resposta.isEmpty()) resposta = m_pegaTxtId(SubstituiEspacosEmBranco(semFinal));
            final = chave.right(1);
        }
    }

    // Stricter than naoEncontrado: "0" and "-1" stop the search above, but must not be shown as a
    // translation.
    const bool achou = !resposta.isEmpty() && resposta != QLatin1String("0") && resposta != QLatin1String("-1") &&
                       resposta != QLatin1String("-2");
    if (achou) {
        // In audit mode the suffix marks translated texts on the screen, and the final punctuation
        // is left out.
        resultado = m_auditar ? resposta + QStringLiteral("_(OK)") : resposta + final;
    } else if (m_auditar && !original.trimmed().isEmpty()) {
        const QString linha = QStringLiteral("ID=%1,TextoOriginal=\"%2\"; TextoPesquisa=\"%3\"=Traducao=???")
                                  .arg(id, original, chave);
        // The list is kept sorted as it grows, so the same position serves to detect a duplicate,
        // ignoring case, and to insert the new line.
        const auto pos = std::lower_bound(m_naoTraduzidos.begin(), m_naoTraduzidos.end(), linha, menorSemCaixa);
        if (pos == m_naoTraduzidos.end() || pos->compare(linha, Qt::CaseInsensitive) != 0)
            m_naoTraduzidos.insert(pos, linha);
    }
    if (m_auditar && resultado == original) SalvarFraseRC(id, chave, original);
    return resultado;
}

// Keeps two lists of the texts without a translation: one sorted and rewritten in full at each
// addition, the other extended in the order of discovery. A line already in the sorted list goes
// to neither.
void TControlerTraducao::SalvarFraseRC(const QString& id, const QString& chave, const QString& texto) {
    const QString ordenado = Pastas::ArquivoDados(QStringLiteral("todosOsTextosOrdenado.txt"));
    const QString todos = Pastas::ArquivoDados(QStringLiteral("todosOsTextos.txt"));
    QStringList lista;
    auto adiciona = [&](const QString& linha) {
        if (lista.contains(linha)) return;
        lista << linha;
        std::sort(lista.begin(), lista.end(), menorSemCaixa);
        salvaLinhas(ordenado, lista);
        AddLinha(todos, linha);
    };
    if (QFileInfo::exists(ordenado)) lista = leLinhas(ordenado);
    else adiciona(QStringLiteral("STRINGTABLE {"));

    QString semLF = texto;
    // leLinhas splits at line feeds, so one inside the text would break its entry in two at the
    // next read.
    semLF.remove(QLatin1Char('\n'));
    // The key can be the entry's name only when it is short and free of characters that would
    // upset the line, such as the comma that ends the name; otherwise the id is used. "Salvar
    // arquivo" gives SALVAR_ARQUIVO, "Salvar arquivo".
    const bool chaveServe = !chave.startsWith(QLatin1Char('"')) && !chave.startsWith(QLatin1Char('*')) &&
                            !chave.contains(QLatin1Char('\r')) && !chave.contains(QLatin1Char('\n')) &&
                            !chave.contains(QLatin1Char(',')) && chave.size() < 100;
    const QString nome = chaveServe ? SubstituiEspacosEmBranco(chave.toUpper()) : id.toUpper();
    adiciona(QStringLiteral("      ") + nome + QStringLiteral(", \"") + semLF + QLatin1Char('"'));
}

