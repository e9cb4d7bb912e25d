#include "benchmarks/gerador/GeradorGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/PrimeiraExecucao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdDataModule.h"
#include "core/db/ServicoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/herd/Fases.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/LancamentoRacao.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// splitmix64: small, fast and the same on every compiler (std distributions are not).
class TSorteio {
public:
    explicit TSorteio(quint64 semente) : m_estado(semente ^ 0x9E3779B97F4A7C15ull) {}
    quint64 proximo() {
        quint64 z = (m_estado += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // inclusive
    int entre(int a, int b) { return b <= a ? a : a + int(proximo() % quint64(b - a + 1)); }
    bool chance(double p) { return double(proximo() >> 11) * (1.0 / 9007199254740992.0) < p; }
    double real(double a, double b) { return a + (b - a) * (double(proximo() >> 11) * (1.0 / 9007199254740992.0)); }
    // roughly normal: the sum of four uniforms
    int normal(double media, double desvio, int minimo, int maximo) {
        double s = 0;
        for (int i = 0; i < 4; ++i) s += real(-1, 1);
        const int v = int(std::lround(media + s * desvio * 0.866));
        return std::clamp(v, minimo, maximo);
    }

private:
    quint64 m_estado;
};

QString n(qint64 v) { return QString::number(v); }

void executaPreparada(QSqlQuery& q) {
    if (!q.exec()) throw EvdErroBanco(q.lastError().text());
}

enum class TTarefa { Entrada, Cobertura, Aborto, Parto, Adocao, MorteLeitao, DesmameParcial, Desmame, Descarte, Morte,
                     LoteFase, LoteMorte, LoteTransferencia, LoteVenda, LoteSala };

struct TAgendada {
    TTarefa tipo;
    int indice;   // sow or lot
    int valor = 0;
};

struct TMatriz {
    int cd = 0;
    QString id;
    int ciclo = 0;        // the cycle of her last covering
    bool ativa = true;
    bool cobertaJa = false;
    int cobertura = 0, parto = 0;
    QDate dtParto, dtCobertura;
    int saldo = 0;        // piglets on her litter
    int retornos = 0;
    int sala = 0;
    bool amamentou = false;  // the litter on her is a nurse litter
};

struct TLote {
    int cd = 0;
    int fase = Fase::PreCreche;
    int saldo = 0;
    QDate criado;
    bool aberto = true;
    QString situacao;   // emrLote.flSituacao as last written here; empty when a writer changed it
    QString situacao2;  // emrLote.flSituacao2 as last written here (empty: NULL)
    int ordem = 0;      // 0 for the week's first lot, 1 for the second...
    int sala = 0;       // the room the lot is in, in its phase
};

constexpr int kLoteMaximo = 600;  // piglets of one weaning lot
constexpr int kCarga = 100;       // piglets of one load between phases

// What a weaning movement carries beside the lot's.
struct TExtrasMovimento {
    int relacionado = 0, sala = 0, sala2 = 0;  // sala: the room left (or entered by a weaning); sala2: the room entered
    QDate nascimento;
};

constexpr int kRacas[] = {9101, 9102, 9103};
constexpr int kFuncionarios[] = {9101, 9102, 9103, 9104};
// rooms: gestation (phase 1), farrowing (2), nursery (3, 4), growing (5), finishing (6); the
// phases after the first nursery have more than one room, between which the lots are moved
struct TSalaFase {
    int cd, fase;
};
constexpr TSalaFase kSalas[] = {{9101, 1}, {9102, 1}, {9103, 1}, {9111, 2}, {9112, 2}, {9113, 2}, {9114, 2}, {9121, 3},
                                {9131, 4}, {9132, 4}, {9141, 5}, {9142, 5}, {9151, 6}, {9152, 6}, {9153, 6}};
// A ration per phase, what an animal of the phase eats a day (kg) and its price (R$/kg).
struct TRacaoFase {
    int cd, fase;
    const char* nome;
    double kgDia, preco;
};
// A finishing pig of 60 to 122 kg eats about 2.3 kg a day for its 0.8 kg of gain (a conversion of
// about 2.8, as finishing barns run).
constexpr TRacaoFase kRacoes[] = {{9101, 1, "GESTAÇÃO", 2.6, 1.35},  {9102, 2, "LACTAÇÃO", 6.2, 1.65},    {9103, 3, "PRÉ-INICIAL", 0.35, 4.2},
                                  {9104, 4, "INICIAL", 0.85, 2.6},   {9105, 5, "CRESCIMENTO", 1.7, 1.55}, {9106, 6, "TERMINAÇÃO", 2.3, 1.4}};
constexpr double kCargaRacao = 1000;  // rations are bought in whole tonnes
constexpr int kCausasPerda[] = {1, 2};       // return to heat, abortion
constexpr int kCausasDescarte[] = {3, 4, 5};  // age, productivity, legs
constexpr int kCausasLeitao[] = {14, 15, 16, 18};  // crushing, starvation, diarrhoea, runt
constexpr int kCausasLote[] = {16, 17, 18, 20};

// The herd SQL object the generator writes through: the writers of the program, except that
// the dashboard counters they refresh after each event (a read of the whole herd, and no row
// of the database) are left alone while thousands of events are written in one go.
class TSQLGerador : public TmrSQLFirebird {
public:
    int RetornaComposicaoRebanho(TvdQuery&, int, const QDate&, int& marras, int& matrizes, int& vazias, int& gestantes,
                                 int& lactantes) override {
        marras = matrizes = vazias = gestantes = lactantes = 0;
        return 0;
    }
    // The movement writer reads the phase's balance before every row for the lot rules; a row
    // without a lot (the piglets born) follows none of them, so the sum over every farrowing of
    // the farm, which grows with the years, is not read for it.
    qint64 RetornaSaldoLoteSala(TvdQuery& query, const QString& fase, const QString& lote, const QString& sala) override {
        if (lote.trimmed().isEmpty() && sala.trimmed().isEmpty()) return 0;
        return TmrSQLFirebird::RetornaSaldoLoteSala(query, fase, lote, sala);
    }
};

class TGerador {
public:
    TGerador(TvdConnection& c, const TParametrosGranja& p, const TProgressoGerador& progresso)
        : m_c(c), m_p(p), m_r(p.semente), m_q(&c), m_qNascimento(&c), m_progresso(progresso) {
        m_empresa = n(p.cdEmpresa);
    }

    TResumoGranja executa();

private:
    // ---- set-up -------------------------------------------------------------------------------
    void preparaGranja();
    void insere(const QString& tabela, const TCamposSQL& campos) { m_sql.SQLInsert(m_q, tabela, campos); }
    bool existe(const QString& sql) { return m_c.Executa(sql).next(); }
    qint64 chave(const QString& tabela, const QString&) { return proximaChave(m_chaves[tabela], tabela); }

    // ---- the calendar of tasks ------------------------------------------------------------------
    void agenda(const QDate& dia, TTarefa t, int indice, int valor = 0) {
        if (dia > m_p.fim) return;
        if (t == TTarefa::Entrada) ++m_entradasAgendadas;
        m_agenda[dia.toJulianDay()].push_back({t, indice, valor});
    }
    void executaTarefa(const QDate& dia, const TAgendada& t);

    // ---- sows ----------------------------------------------------------------------------------
    void entrada(const QDate& dia);
    void cobertura(const QDate& dia, int i, bool retorno);
    void aborto(const QDate& dia, int i);
    void parto(const QDate& dia, int i);
    void adocao(const QDate& dia, int i);
    void morteLeitao(const QDate& dia, int i);
    bool maeDeLeite(const QDate& dia, int i);
    static double kgDaSemana(int fase, int animais) { return std::round(animais * kRacoes[fase - 1].kgDia * 7); }
    static double kgDoDia(int fase, int animais) { return std::round(animais * kRacoes[fase - 1].kgDia); }
    void lancaRacao(const QDate& dia, int fase, int animais, int lote = 0);
    void racaoDosLotes(const QDate& dia);
    void compraRacao(const QDate& dia, const std::map<int, double>& necessidade);
    void racaoDaSemana(const QDate& dia);
    void desmame(const QDate& dia, int i, bool parcial);
    void descarte(const QDate& dia, int i, int causa);
    void morte(const QDate& dia, int i);
    // a sow gone is replaced by a gilt, unless a gilt bought ahead for the waiting group took her place
    void substitui(const QDate& dia) {
        if (m_marrasAdiantadas > 0) {
            --m_marrasAdiantadas;
            return;
        }
        agenda(dia.addDays(m_r.entre(3, 10)), TTarefa::Entrada, -1);
    }
    void marrasDaSemana(const QDate& segunda);
    int salaDaFase(int fase) {
        std::vector<int> s;
        for (const auto& x : kSalas)
            if (x.fase == fase) s.push_back(x.cd);
        return s[size_t(m_r.entre(0, int(s.size()) - 1))];
    }
    QString funcionario() { return n(kFuncionarios[m_r.entre(0, 3)]); }
    QDate proximoDiaDesmame(const QDate& parto);

    // ---- lots ----------------------------------------------------------------------------------
    int loteDaSemana(const QDate& dia, int quantidade);
    qint64 movimento(int lote, const QDate& dia, char tipo, int fase, int quantidade, int lote2 = 0, int causa = 0,
                     double peso = 0, qint64 saldoAntes = -1, const TExtrasMovimento& extras = {});
    QSqlQuery& preparada(std::unique_ptr<QSqlQuery>& q, const QString& sql);
    qint64 proximaChave(std::unique_ptr<QSqlQuery>& q, const QString& tabela);
    void garanteHistorico(int lote, int fase);
    void situacaoLote(TLote& l, const QString& situacao, const QString& situacao2, bool comSegunda);
    void fechaTransacao();
    void atualizaEstatisticas();
    void loteFase(const QDate& dia, int l);
    void loteMorte(const QDate& dia, int l);
    void loteTransferencia(const QDate& dia, int l);
    void loteVenda(const QDate& dia, int l, int carga);
    void loteSala(const QDate& dia, int l);

    TvdConnection& m_c;
    TSQLGerador m_sql;
    TParametrosGranja m_p;
    TSorteio m_r;
    TvdQuery m_q;
    TvdQuery m_qNascimento;  // the lots' birth dates, read while m_q may hold rows
    TProgressoGerador m_progresso;
    QString m_empresa;
    std::map<qint64, std::vector<TAgendada>> m_agenda;
    std::vector<TMatriz> m_matrizes;
    std::vector<TLote> m_lotes;
    std::map<int, int> m_lotePorSemana;  // week key -> lot index
    std::vector<int> m_reprodutores;
    std::vector<int> m_recentes;  // sows with a litter farrowed lately (foster partners)
    // Replacement gilts wait in the gestation barn, in the order they came, each with the first day
    // she may be covered; they are covered where a week's coverings fall short of the farm's weekly
    // target, as a farm keeps its batches even.
    struct TMarra {
        int indice;
        QDate apta;
    };
    std::deque<TMarra> m_marras;
    int m_metaSemanal = 1;
    int m_marrasAdiantadas = 0;  // gilts bought ahead of the sows they replace
    int m_entradasAgendadas = 0;  // gilts on their way (entries in the calendar)
    int m_proximaId = 1;
    std::map<int, int> m_indiceLote;  // cdLote -> lot index
    std::map<int, double> m_estoqueRacao;  // cdRacao -> kg in stock
    int m_fornecedor = 0;                  // the feed supplier (evdEntidade)
    int m_notas = 0;
    // the coverings' losses: the share of a loss owed so far and the share that brings the next
    static constexpr double kTaxaPerda = 0.107;
    double m_devidoPerda = 0, m_limitePerda = 1;
    // The lot movements of the growing phases are written here as the movement writer writes
    // them, through statements prepared once per transaction; the entry and exit dates of the
    // lot histories they touch are brought up to date once before each commit.
    std::unique_ptr<QSqlQuery> m_chaveMov, m_chaveHistorico, m_insereMov, m_insereMovPar, m_existeHistorico, m_insereHistorico,
        m_situacao, m_situacao1;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_chaves;  // the next key of a table
    std::unique_ptr<QSqlQuery> m_matrizDesmame, m_nascimentoLote, m_insereRacaoLote;
    std::set<std::pair<int, int>> m_historicos;         // (lot, phase) with a history row
    std::set<std::pair<int, int>> m_datasPendentes;     // (lot, phase) whose history dates are to be refreshed
};

void TGerador::preparaGranja() {
    TEscopoTransacao t(m_c);
    if (!existe(QStringLiteral("SELECT 1 FROM emrEmpresa WHERE cdEmpresa = ") + m_empresa))
        CopiaGranjaModelo(m_c, m_p.cdEmpresa, m_p.nomeGranja);
    // a full-cycle farm with every phase on
    m_sql.SQLUpdate(m_q, QStringLiteral("emrEmpresa"),
              {{QStringLiteral("flSPS"), QStringLiteral("'C'")},
               {QStringLiteral("flReproducao"), QStringLiteral("'S'")},
               {QStringLiteral("flMaternidade"), QStringLiteral("'S'")},
               {QStringLiteral("flPreCreche"), QStringLiteral("'S'")},
               {QStringLiteral("flCreche"), QStringLiteral("'S'")},
               {QStringLiteral("flRecria"), QStringLiteral("'S'")},
               {QStringLiteral("flTerminacao"), QStringLiteral("'S'")}},
              {{QStringLiteral("cdEmpresa"), m_empresa}});
    const QStringList racas = {QStringLiteral("LANDRACE"), QStringLiteral("LARGE WHITE"), QStringLiteral("DUROC")};
    for (int i = 0; i < 3; ++i)
        if (!existe(QStringLiteral("SELECT 1 FROM emrRaca WHERE cdRaca = ") + n(kRacas[i])))
            insere(QStringLiteral("emrRaca"), {{QStringLiteral("cdRaca"), n(kRacas[i])},
                                               {QStringLiteral("nmRaca"), TextoSQL(racas[i])},
                                               {QStringLiteral("flSituacao"), QStringLiteral("'A'")}});
    // one bought ration per phase, for the feed launches, in the seeded rations group as the
    // ration form files it (the ration look-ups join the group)
    QString grupo = QStringLiteral("NULL");
    {
        QSqlQuery g = m_c.Executa(QStringLiteral("SELECT cdGrupoRacao FROM efabGrupoRacao ORDER BY IIF(nmGrupoRacao = ") +
                                  TextoSQL(QStringLiteral("RAÇÕES")) + QStringLiteral(", 0, 1), cdGrupoRacao"));
        if (g.next()) grupo = n(g.value(0).toLongLong());
    }
    for (const auto& r : kRacoes) {
        if (existe(QStringLiteral("SELECT 1 FROM efabRacao WHERE cdRacao = ") + n(r.cd))) continue;
        insere(QStringLiteral("efabRacao"), {{QStringLiteral("cdRacao"), n(r.cd)},
                                             {QStringLiteral("cdGrupoRacao"), grupo},
                                             {QStringLiteral("nmRacao"), TextoSQL(QString::fromUtf8(r.nome))},
                                             {QStringLiteral("flTipoEntrada"), QStringLiteral("'C'")},
                                             {QStringLiteral("flIntegradora"), QStringLiteral("'N'")}});
        TCamposSQL tipo{{QStringLiteral("cdRacao"), n(r.cd)},
                        {QStringLiteral("cdEmpresa"), m_empresa},
                        {QStringLiteral("flSituacao"), QStringLiteral("'A'")},
                        {QStringLiteral("flTipoEntrada"), QStringLiteral("'C'")}};
        const char* campos[] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};
        for (int f = Fase::Reproducao; f <= Fase::Terminacao; ++f)
            tipo.append({QLatin1String(campos[f - 1]), f == r.fase ? QStringLiteral("'S'") : QStringLiteral("'N'")});
        insere(QStringLiteral("efabTipoRacao"), tipo);
    }
    // the feed supplier, on the purchase notes
    m_fornecedor = int(chave(QStringLiteral("evdEntidade"), QStringLiteral("cdEntidade")));
    // the row the entity form writes: blank texts stored empty, a company, active
    TCamposSQL fornecedor{{QStringLiteral("cdEntidade"), n(m_fornecedor)},
                          {QStringLiteral("nmEntidade"), TextoSQL(QStringLiteral("NUTRIÇÃO ANIMAL DO VALE LTDA"))},
                          {QStringLiteral("nmFantasia"), TextoSQL(QStringLiteral("RAÇÕES DO VALE"))}};
    for (const char* campo : {"Endereco", "Bairro", "Complemento", "Cep", "CaixaPostal", "CgcCpf", "InscEstadual", "FoneComercial",
                              "FoneCelular", "FoneResidencial", "Fax", "Email", "HomePage"})
        fornecedor.append({QLatin1String(campo), TextoSQL(QString())});
    fornecedor.append({QStringLiteral("cdMunicipio"), QStringLiteral("NULL")});
    fornecedor.append({QStringLiteral("flTipoPessoa"), QStringLiteral("2")});
    fornecedor.append({QStringLiteral("flSituacao"), QStringLiteral("'A'")});
    insere(QStringLiteral("evdEntidade"), fornecedor);
    const QStringList nomes = {QStringLiteral("JOÃO"), QStringLiteral("MARIA"), QStringLiteral("PEDRO"), QStringLiteral("ANA")};
    for (int i = 0; i < 4; ++i)
        insere(QStringLiteral("emrFuncionario"), {{QStringLiteral("cdFuncionario"), n(kFuncionarios[i])},
                                                  {QStringLiteral("cdEmpresa"), m_empresa},
                                                  {QStringLiteral("nmFuncionario"), TextoSQL(nomes[i])},
                                                  {QStringLiteral("flAtivo"), QStringLiteral("'S'")}});
    for (const auto& s : kSalas)
        insere(QStringLiteral("emrSala"), {{QStringLiteral("cdSala"), n(s.cd)},
                                           {QStringLiteral("nuSala"), n(s.cd % 100)},
                                           {QStringLiteral("nmSala"), TextoSQL(QStringLiteral("SALA %1").arg(s.cd % 100))},
                                           {QStringLiteral("cdEmpresa"), m_empresa},
                                           {QStringLiteral("cdFase"), n(s.fase)},
                                           {QStringLiteral("nuBaias"), QStringLiteral("40")}});
    // boars for natural service and semen doses for insemination, about one per 250 sows
    const int machos = std::max(3, m_p.matrizes / 250);
    const QDate entrada = m_p.fim.addYears(-m_p.anos).addDays(-200);
    for (int i = 0; i < machos + 2; ++i) {
        TmrCustomSQL::TCadastroReprodutor r;
        r.cdEmpresa = m_empresa;
        r.cdRaca = n(kRacas[2 - i % 2]);
        r.semen = i >= machos;
        r.Id1 = (r.semen ? QStringLiteral("SEMEN%1") : QStringLiteral("R%1")).arg(i + 1, 3, 10, QLatin1Char('0'));
        r.dtEntrada = entrada;
        r.dtNascimento = r.semen ? QDate() : entrada.addDays(-240);
        r.dtRegistro = QDateTime(entrada, QTime(8, 0));
        const int cd = int(chave(QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor")));
        m_sql.InsereCadastroReprodutor(m_q, n(cd), r);
        m_reprodutores.push_back(cd);
    }
    fechaTransacao();
    t.Commit();
}

QDate TGerador::proximoDiaDesmame(const QDate& parto) {
    // weanings are on Thursdays, 18 to 24 days after farrowing
    QDate d = parto.addDays(18);
    while (d.dayOfWeek() != Qt::Thursday) d = d.addDays(1);
    return d;
}

void TGerador::entrada(const QDate& dia) {
    --m_entradasAgendadas;
    TMatriz m;
    m.cd = int(chave(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz")));
    m.id = QStringLiteral("%1").arg(m_proximaId++, 5, 10, QLatin1Char('0'));
    TmrCustomSQL::TCadastroMatriz c;
    c.cdEmpresa = m_empresa;
    c.cdRaca = n(kRacas[m_r.entre(0, 1)]);
    c.Id1 = m.id;
    c.dtNascimento = dia.addDays(-m_r.entre(160, 200));
    c.dtEntrada = dia;
    c.PesoEntrada = m_r.entre(95, 130);
    c.flMotivoEntrada = QLatin1Char('I');
    c.cdSala = n(salaDaFase(Fase::Reproducao));
    c.dtRegistro = QDateTime(dia, QTime(8, 0));
    m_sql.InsereCadastroMatriz(m_q, n(m.cd), c);
    m.sala = c.cdSala.toInt();
    m_matrizes.push_back(m);
    m_marras.push_back({int(m_matrizes.size()) - 1, dia.addDays(m_r.entre(14, 21))});
}

void TGerador::marrasDaSemana(const QDate& segunda) {
    // the coverings the week already has: weaned sows, returns to heat, sows after an abortion
    int previstas = 0;
    for (int d = 0; d < 7; ++d) {
        const auto it = m_agenda.find(segunda.addDays(d).toJulianDay());
        if (it == m_agenda.end()) continue;
        for (const TAgendada& a : it->second)
            if (a.tipo == TTarefa::Cobertura && m_matrizes[size_t(a.indice)].ativa) ++previstas;
    }
    // the gilts make up the shortfall, the longest ready first; a gilt ready ten weeks is covered
    // whatever the week has
    const QDate sexta = segunda.addDays(4);
    for (auto it = m_marras.begin(); it != m_marras.end();) {
        const bool falta = previstas < m_metaSemanal && it->apta <= sexta;
        if (!falta && it->apta.addDays(70) > segunda) {
            ++it;
            continue;
        }
        const QDate dia = std::max(it->apta, segunda.addDays(m_r.entre(0, 4)));
        agenda(dia, TTarefa::Cobertura, it->indice);
        ++previstas;
        it = m_marras.erase(it);
    }
    // the waiting group kept at two weeks' target, enough of them ready for a short week: gilts are
    // bought ahead of the culls they replace, at most a week's target ahead
    for (int k = int(m_marras.size()) + m_entradasAgendadas; k < 2 * m_metaSemanal && m_marrasAdiantadas < m_metaSemanal; ++k) {
        agenda(segunda.addDays(m_r.entre(0, 4)), TTarefa::Entrada, -1);
        ++m_marrasAdiantadas;
    }
}

void TGerador::cobertura(const QDate& dia, int i, bool retorno) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa) return;
    const int cd = int(chave(QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura")));
    TmrCustomSQL::TCoberturaMatriz c;
    c.cdEmpresa = m_empresa;
    c.cdMatriz = n(m.cd);
    // a new cycle after a farrowing (or the first); the same cycle after a loss
    const bool novoCiclo = !m.cobertaJa || m.parto != 0;
    c.ciclo = novoCiclo ? m.ciclo + 1 : m.ciclo;
    c.dtRegistro = QDateTime(dia, QTime(9, 0));
    const int servicos = m_r.entre(2, 3);
    const bool inseminacao = m_r.chance(0.85);
    for (int s = 0; s < servicos; ++s) {
        TmrCustomSQL::TServicoCobertura sv;
        sv.numero = s + 1;
        const int machos = int(m_reprodutores.size());
        // the last two males are semen doses
        sv.cdReprodutor = n(inseminacao ? m_reprodutores[size_t(machos - 1 - m_r.entre(0, 1))]
                                        : m_reprodutores[size_t(m_r.entre(0, machos - 3))]);
        sv.cdFuncionario = funcionario();
        sv.data = dia.addDays(s == 0 ? 0 : 1);
        if (sv.data > m_p.fim) sv.data = dia;
        sv.hora = QTime(7 + 8 * (s % 2), 30);
        sv.inseminacao = inseminacao;
        c.servicos << sv;
    }
    c.PesoMatriz = m_r.entre(150, 260);
    c.cdSala = n(salaDaFase(Fase::Reproducao));
    c.nuBaia = n(m_r.entre(1, 40));
    c.repeticaoCio = retorno;
    c.cdCoberturaAnterior = retorno ? n(m.cobertura) : QString();
    c.definePrimeiraCobertura = !m.cobertaJa;
    m_sql.InsereCoberturaMatriz(m_q, n(cd), c);
    m.ciclo = c.ciclo;
    m.cobertaJa = true;
    m.cobertura = cd;
    m.parto = 0;
    m.dtCobertura = dia;
    m.sala = c.cdSala.toInt();
    // What becomes of this covering. The herd loses about one covering in nine (returns to heat,
    // abortions, deaths in gestation) month after month: each covering carries its share of a loss
    // and the one that completes a loss (after a random stretch) has it. Drawn one by one, a month
    // of 25 coverings would now and then lose none and show a farrowing rate of 100 %.
    m_devidoPerda += kTaxaPerda;
    int perda = 0;  // 1 return to heat, 2 abortion, 3 death
    if (m_devidoPerda >= m_limitePerda) {
        const double k = m_r.real(0, kTaxaPerda);
        perda = k < 0.08 ? 1 : k < 0.095 ? 2 : 3;
        if (perda == 1 && m.retornos >= 2) perda = 0;  // the loss passes to a later covering
        if (perda) {
            m_devidoPerda -= 1;
            m_limitePerda = m_r.real(0.5, 1.5);
        }
    }
    if (perda == 1) {
        ++m.retornos;
        agenda(dia.addDays(m_r.normal(21, 2, 17, 25)), TTarefa::Cobertura, i, 1);
    } else if (perda == 2) {
        agenda(dia.addDays(m_r.entre(30, 100)), TTarefa::Aborto, i);
    } else if (perda == 3) {
        agenda(dia.addDays(m_r.entre(20, 100)), TTarefa::Morte, i);
    } else {
        m.retornos = 0;
        agenda(dia.addDays(m_r.normal(115, 1.5, 112, 118)), TTarefa::Parto, i);
    }
}

void TGerador::aborto(const QDate& dia, int i) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa) return;
    TOcorrenciaMatriz o;
    o.cdTipoOcorrencia = TipoOcorrencia::Aborto;
    o.cdOcorrencia = n(chave(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")));
    o.cdEmpresa = m_empresa;
    o.cdMatriz = n(m.cd);
    o.cdCobertura = n(m.cobertura);
    o.dtOcorrencia = dia;
    m_sql.InsereOcorrenciaMatriz(m_q, o);
    m.retornos = 0;
    if (m_r.chance(0.5))
        agenda(dia.addDays(m_r.entre(2, 6)), TTarefa::Descarte, i, kCausasPerda[1]);
    else
        agenda(dia.addDays(m_r.entre(7, 15)), TTarefa::Cobertura, i);
}

void TGerador::parto(const QDate& dia, int i) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa) return;
    TParto p;
    p.cdParto = n(chave(QStringLiteral("emrParto"), QStringLiteral("cdParto")));
    p.cdCobertura = n(m.cobertura);
    p.ciclo = n(m.ciclo);
    p.cdEmpresa = m_empresa;
    p.cdMatriz = n(m.cd);
    p.cdTipoParto = QStringLiteral("1");
    p.cdFuncionario = funcionario();
    p.cdSala = n(salaDaFase(Fase::Maternidade));
    p.nuBaia = n(m_r.entre(1, 40));
    p.dtInicioParto = dia;
    p.horaInicio = QStringLiteral("%1:00").arg(m_r.entre(0, 22), 2, 10, QLatin1Char('0'));
    p.nuVivo = m_r.chance(0.004) ? 0 : m_r.normal(13.2, 3.2, 2, 21);
    p.nuNatimorto = m_r.entre(0, 2);
    p.nuMumificado = m_r.chance(0.3) ? m_r.entre(1, 2) : 0;
    p.pesoLeitegada = p.nuVivo > 0 ? p.nuVivo * m_r.real(1.15, 1.6) : 0;
    p.pesoMatriz = m_r.entre(180, 280);
    QString mov;
    m_sql.GravaParto(m_q, p, mov);
    m.parto = p.cdParto.toInt();
    m.dtParto = dia;
    m.saldo = p.nuVivo;
    m.sala = p.cdSala.toInt();
    if (p.nuVivo == 0) {
        // weaned at once by the writer: she is empty again
        agenda(dia.addDays(m_r.entre(5, 9)), TTarefa::Cobertura, i);
        return;
    }
    m_recentes.push_back(i);
    if (m_recentes.size() > 40) m_recentes.erase(m_recentes.begin());
    if (p.nuVivo >= 15) agenda(dia.addDays(1), TTarefa::Adocao, i);
    const QDate desm = proximoDiaDesmame(dia);
    const int mortes = m_r.entre(0, 2);
    for (int k = 0; k < mortes; ++k) agenda(dia.addDays(m_r.entre(1, int(dia.daysTo(desm)) - 1)), TTarefa::MorteLeitao, i);
    if (m_r.chance(0.07)) agenda(desm.addDays(-7), TTarefa::DesmameParcial, i);
    agenda(desm, TTarefa::Desmame, i);
}

void TGerador::adocao(const QDate& dia, int i) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa || m.parto <= 0 || m.saldo < 15) return;
    // the surplus goes to a sow that farrowed in the last days with a smaller litter
    for (int j : m_recentes) {
        TMatriz& o = m_matrizes[size_t(j)];
        if (j == i || !o.ativa || o.parto <= 0 || o.saldo > 11 || o.saldo == 0 || o.dtParto.daysTo(dia) > 4) continue;
        const int q = std::min(m.saldo - 13, 14 - o.saldo);
        if (q <= 0) continue;
        TMovimentoMaternidade mv;
        mv.cdMovMaternidade = n(chave(QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade")));
        mv.cdEmpresa = m_empresa;
        mv.cdPartoOrigem = n(m.parto);
        mv.cdPartoDestino = n(o.parto);
        mv.dtMovimentacao = dia;
        mv.dtMediaNascimento = m.dtParto;
        mv.quantidade = q;
        m_sql.GravaMovimentoMaternidade(m_q, mv);
        m.saldo -= q;
        o.saldo += q;
        return;
    }
}

// A week of feed of a sow phase or a lot, launched as the feed launch form saves it.
void TGerador::lancaRacao(const QDate& dia, int fase, int animais, int lote) {
    if (animais <= 0) return;
    const TRacaoFase& r = kRacoes[fase - 1];
    TLancamentoRacao l;
    l.cdLancamentoRacao = n(chave(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")));
    l.cdEmpresa = m_empresa;
    l.cdRacao = n(r.cd);
    l.cdLote = lote ? n(lote) : QString();
    l.cdFase = n(fase);
    l.data = dia;
    // the sows' feed a week at a time, each lot's the day it is eaten
    l.quantidade = lote ? kgDoDia(fase, animais) : kgDaSemana(fase, animais);
    if (l.quantidade <= 0) return;
    if (!lote) {
        m_sql.InsereLancamentoRacao(m_q, l);
    } else {
        // every open lot every day: the row InsereLancamentoRacao writes for a bought ration (no
        // production follows), through one statement prepared per transaction
        QSqlQuery& q = preparada(m_insereRacaoLote,
                                 QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, cdFase, flTipoLancamento, "
                                                "cdLote, dtLancamento, qtRacao, dtRegistro, cdOrigemLancamento, flGeradoAutomatico) "
                                                "VALUES (?, ?, ?, ?, 'U', ?, ?, ?, ?, NULL, 'N')"));
        q.addBindValue(l.cdLancamentoRacao.toLongLong());
        q.addBindValue(m_p.cdEmpresa);
        q.addBindValue(r.cd);
        q.addBindValue(fase);
        q.addBindValue(lote);
        q.addBindValue(dia);
        q.addBindValue(-l.quantidade);
        q.addBindValue(QDateTime::currentDateTime());
        executaPreparada(q);
    }
    m_estoqueRacao[r.cd] -= l.quantidade;
}

// The rations short of the week's need are bought the same day, enough for two weeks, on one
// purchase note from the supplier: the feed stock never goes below zero.
void TGerador::compraRacao(const QDate& dia, const std::map<int, double>& necessidade) {
    struct TItem {
        int racao;
        double quantidade, preco;
    };
    std::vector<TItem> itens;
    double total = 0;
    for (const auto& [racao, kg] : necessidade) {
        const double estoque = m_estoqueRacao[racao];
        if (estoque >= kg) continue;
        const double compra = std::ceil((2 * kg - estoque) / kCargaRacao) * kCargaRacao;
        double preco = 0;
        for (const auto& r : kRacoes)
            if (r.cd == racao) preco = std::round(r.preco * m_r.real(0.95, 1.05) * 1000) / 1000;
        itens.push_back({racao, compra, preco});
        total += compra * preco;
    }
    if (itens.empty()) return;
    const QString nota = n(chave(QStringLiteral("evdNota"), QStringLiteral("cdNota")));
    // the row the note form writes for a cash purchase
    insere(QStringLiteral("evdNota"), {{QStringLiteral("cdNota"), nota},
                                       {QStringLiteral("cdEmpresa"), m_empresa},
                                       {QStringLiteral("nuNota"), TextoSQL(QStringLiteral("%1").arg(++m_notas, 6, 10, QLatin1Char('0')))},
                                       {QStringLiteral("dtNota"), vdCustomSQL.getFormatedDate(dia)},
                                       {QStringLiteral("vlTotalNota"), NumeroSQL(std::round(total * 100) / 100, 2)},
                                       {QStringLiteral("cdEntidade"), n(m_fornecedor)},
                                       {QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDateTime(QDateTime(dia, QTime(7, 0)))},
                                       {QStringLiteral("flTipoPagamento"), QStringLiteral("'V'")},
                                       {QStringLiteral("Obs"), QStringLiteral("NULL")},
                                       {QStringLiteral("flTipoNota"), QStringLiteral("'S'")},
                                       {QStringLiteral("vlTotalAtual"), QStringLiteral("0")}});
    for (const TItem& i : itens) {
        insere(QStringLiteral("efabLancamentoRacao"),
               {{QStringLiteral("cdLancamentoRacao"), n(chave(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")))},
                {QStringLiteral("cdEmpresa"), m_empresa},
                {QStringLiteral("cdRacao"), n(i.racao)},
                {QStringLiteral("dtLancamento"), vdCustomSQL.getFormatedDate(dia)},
                {QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDateTime(QDateTime(dia, QTime(7, 0)))},
                {QStringLiteral("flTipoLancamento"), QStringLiteral("'C'")},
                {QStringLiteral("qtRacao"), NumeroSQL(i.quantidade, 5)},
                {QStringLiteral("vlUnitario"), NumeroSQL(i.preco, 5)},
                {QStringLiteral("vlTotal"), NumeroSQL(i.quantidade * i.preco, 5)},
                {QStringLiteral("cdEntidade"), n(m_fornecedor)},
                {QStringLiteral("cdNota"), nota},
                {QStringLiteral("flGeradoAutomatico"), QStringLiteral("'N'")}});
        m_estoqueRacao[i.racao] += i.quantidade;
    }
}

// Sundays: the week's feed of the gestation and farrowing phases and of every lot in the barns
// bought where the stock is short, and the sows' week launched. The lots' feed is launched day by
// day: a month then holds the feed of its own days (weekly launches would put five weeks of feed
// in one 30-day period and four in the next, and the phase's conversion with them).
void TGerador::racaoDaSemana(const QDate& dia) {
    int lactantes = 0, outras = 0;
    for (const TMatriz& m : m_matrizes) {
        if (!m.ativa) continue;
        if (m.parto > 0 && m.saldo > 0) ++lactantes;
        else ++outras;
    }
    std::map<int, double> necessidade;
    auto soma = [&](int fase, int animais) {
        if (animais > 0) necessidade[kRacoes[fase - 1].cd] += kgDaSemana(fase, animais);
    };
    soma(Fase::Reproducao, outras);
    soma(Fase::Maternidade, lactantes);
    for (const TLote& l : m_lotes)
        if (l.aberto && l.saldo > 0) soma(l.fase, l.saldo);
    compraRacao(dia, necessidade);
    lancaRacao(dia, Fase::Reproducao, outras);
    lancaRacao(dia, Fase::Maternidade, lactantes);
}

void TGerador::racaoDosLotes(const QDate& dia) {
    // a lot formed since Sunday was not in the week's purchase: what the day lacks is bought too
    std::map<int, double> necessidade;
    for (const TLote& l : m_lotes)
        if (l.aberto && l.saldo > 0) necessidade[kRacoes[l.fase - 1].cd] += kgDoDia(l.fase, l.saldo);
    compraRacao(dia, necessidade);
    for (const TLote& l : m_lotes)
        if (l.aberto && l.saldo > 0) lancaRacao(dia, l.fase, l.saldo, l.cd);
}

// The sow weaned today takes the surplus of a litter a few days old, as the piglet movement
// form saves it for a receptor without a litter: a nurse covering and farrowing, then the move.
bool TGerador::maeDeLeite(const QDate& dia, int i) {
    TMatriz& m = m_matrizes[size_t(i)];
    for (int j : m_recentes) {
        TMatriz& o = m_matrizes[size_t(j)];
        const qint64 idade = o.dtParto.daysTo(dia);
        if (j == i || !o.ativa || o.parto <= 0 || o.saldo < 14 || idade < 1 || idade > 6) continue;
        TmrCustomSQL::TMovimentacaoLeitao mv;
        mv.criaMaeDeLeite = true;
        mv.cdMatrizReceptora = n(m.cd);
        mv.cicloReceptora = n(m.ciclo);
        mv.cdSala = n(salaDaFase(Fase::Maternidade));
        mv.nuBaia = n(m_r.entre(1, 40));
        TMovimentoMaternidade& mm = mv.movimento;
        mm.cdMovMaternidade = n(chave(QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade")));
        mm.cdEmpresa = m_empresa;
        mm.cdPartoOrigem = n(o.parto);
        mm.dtMovimentacao = dia;
        mm.dtMediaNascimento = o.dtParto;
        mm.quantidade = std::min(o.saldo - 11, 6);
        if (!m_sql.GravaMovimentacaoLeitao(m_q, mv).isNull()) throw EvdErro(QStringLiteral("Ninhada negativa na mãe de leite"));
        QSqlQuery q = m_c.Executa(QStringLiteral("SELECT cdCobertura FROM emrParto WHERE cdParto = ") + TmrCustomSQL::CodigoSQL(mm.cdPartoDestino));
        if (!q.next()) throw EvdErro(QStringLiteral("Parto da mãe de leite não gravado"));
        m.cobertura = q.value(0).toInt();
        m.parto = mm.cdPartoDestino.toInt();
        m.dtParto = o.dtParto;  // the litter's birth
        m.saldo = mm.quantidade;
        m.sala = mv.cdSala.toInt();
        m.amamentou = true;
        o.saldo -= mm.quantidade;
        agenda(proximoDiaDesmame(dia), TTarefa::Desmame, i);
        return true;
    }
    return false;
}

void TGerador::morteLeitao(const QDate& dia, int i) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa || m.parto <= 0 || m.saldo <= 1) return;
    TMorteMaternidade d;
    d.cdMovAnimais = n(chave(QStringLiteral("emrMovAnimais"), QStringLiteral("cdMovAnimais")));
    d.cdEmpresa = m_empresa;
    d.cdParto = n(m.parto);
    d.cdCausa = n(kCausasLeitao[m_r.entre(0, 3)]);
    d.cdFuncionario = funcionario();
    d.hora = QStringLiteral("10:00");
    d.dtMovimentacao = dia;
    d.dtNascimento = m.dtParto;
    d.mortos = 1;
    m_sql.GravaMorteMaternidade(m_q, QLatin1Char('I'), d);
    m.saldo -= 1;
}

int TGerador::loteDaSemana(const QDate& dia, int quantidade) {
    int ano = 0;
    const int semana = dia.weekNumber(&ano);
    const int chaveSemana = ano * 100 + semana;
    auto it = m_lotePorSemana.find(chaveSemana);
    // a nursery room holds one lot: a large farm weans into several lots a week
    int ordem = 0;
    if (it != m_lotePorSemana.end()) {
        const TLote& atual = m_lotes[size_t(it->second)];
        if (atual.fase == Fase::PreCreche && atual.saldo + quantidade <= kLoteMaximo) return it->second;
        ordem = atual.ordem + 1;
    }
    TLote l;
    l.ordem = ordem;
    l.cd = m_sql.InsereLote(m_q, QStringLiteral("L%1-%2%3")
                                     .arg(ano % 100, 2, 10, QLatin1Char('0'))
                                     .arg(semana, 2, 10, QLatin1Char('0'))
                                     .arg(ordem ? QString(QLatin1Char('A' + std::min(ordem, 25))) : QString()));
    l.criado = dia;
    l.situacao = QStringLiteral("A");
    l.sala = salaDaFase(Fase::PreCreche);
    m_lotes.push_back(l);
    const int k = int(m_lotes.size()) - 1;
    m_indiceLote[l.cd] = k;
    m_lotePorSemana[chaveSemana] = k;
    // the lot's way through the farm
    const QDate semanaFim = dia.addDays(7 - dia.dayOfWeek());
    agenda(semanaFim.addDays(21), TTarefa::LoteFase, k);
    agenda(semanaFim.addDays(49), TTarefa::LoteFase, k);
    agenda(semanaFim.addDays(84), TTarefa::LoteFase, k);
    for (int s = 1; s <= 24; ++s) agenda(semanaFim.addDays(7 * s - 3), TTarefa::LoteMorte, k);
    agenda(semanaFim.addDays(60), TTarefa::LoteTransferencia, k);
    agenda(semanaFim.addDays(100), TTarefa::LoteTransferencia, k);
    // mid-phase, the pens of the lot go over to another room of the phase (nursery, growing, finishing)
    for (int dias : {35, 66, 115}) agenda(semanaFim.addDays(dias), TTarefa::LoteSala, k);
    for (int c = 0; c < 4; ++c) agenda(semanaFim.addDays(150 + 7 * c), TTarefa::LoteVenda, k, c);
    return k;
}

void TGerador::desmame(const QDate& dia, int i, bool parcial) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa || m.parto <= 0 || m.saldo <= 0) return;
    const int quantidade = parcial ? std::min(m.saldo - 1, m_r.entre(2, 4)) : m.saldo;
    if (quantidade <= 0) return;
    const int l = loteDaSemana(dia, quantidade);
    TDesmame d;
    d.cdDesmame = n(chave(QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame")));
    d.cdEmpresa = m_empresa;
    d.cdMatriz = n(m.cd);
    d.Ciclo = n(m.ciclo);
    d.cdCobertura = n(m.cobertura);
    d.cdLote = n(m_lotes[size_t(l)].cd);
    d.cdSala = parcial ? n(m.sala) : n(salaDaFase(Fase::Reproducao));
    d.nuBaia = n(m_r.entre(1, 40));
    d.parcial = parcial;
    d.dtDesmame = dia;
    d.dtMediaNascimento = m.dtParto;
    d.nuDesmamado = quantidade;
    d.PesoLeitegada = quantidade * m_r.real(5.2, 7.4);
    d.PesoMatriz = m_r.entre(170, 260);
    d.cdSalaLote = n(m_lotes[size_t(l)].sala);
    // the litter's deaths, piglets received and given, as the weaning form fills them
    m_sql.RetornaSaldoLeitoesParto(m_q, n(m.parto), {});
    d.nuMorto = int(m_q.FieldByName(QStringLiteral("Mortos")).AsInteger());
    d.nuRecebido = int(m_q.FieldByName(QStringLiteral("Recebidos")).AsInteger());
    d.nuDoado = int(m_q.FieldByName(QStringLiteral("Doados")).AsInteger());
    m_q.Close();
    // GravaDesmame's rows, its weaning movement written as the other lot movements are
    const QString mov = n(movimento(m_lotes[size_t(l)].cd, dia, TipoMovimento::Desmame, Fase::Maternidade, quantidade, 0, 0,
                                    d.PesoLeitegada, -1, {d.cdDesmame.toInt(), d.cdSalaLote.toInt(), 0, d.dtMediaNascimento}));
    m_sql.SQLInsert(m_q, QStringLiteral("emrDesmame"), m_sql.CamposDesmame(d, mov, false));
    // the sow's state and place as AtualizaSituacaoMatrizDesmame writes them; the farm has no
    // vaccination for it to move into the lot
    QSqlQuery& sm = preparada(m_matrizDesmame, QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = ?, flMaeDeLeite = ?, "
                                                              "flLactanteCoberta = 'N', cdSala = ?, nuBaia = ? WHERE cdEmpresa = ? AND cdMatriz = ?"));
    sm.addBindValue(parcial ? QStringLiteral("L") : QStringLiteral("V"));
    sm.addBindValue(parcial && d.maeDeLeite ? QStringLiteral("S") : QStringLiteral("N"));
    sm.addBindValue(d.cdSala.toInt());
    sm.addBindValue(d.nuBaia);
    sm.addBindValue(m_p.cdEmpresa);
    sm.addBindValue(m.cd);
    executaPreparada(sm);
    m_sql.AtualizaDesmameRelatorio(m_q, d.cdMatriz);
    m_lotes[size_t(l)].saldo += quantidade;
    m.saldo -= quantidade;
    if (parcial) return;
    m.sala = d.cdSala.toInt();
    // a young sow just weaned may stay on as the nurse of a large litter's surplus
    if (!m.amamentou && m.ciclo <= 4 && m_r.chance(0.04) && maeDeLeite(dia, i)) return;
    m.amamentou = false;
    // old or poor sows leave after weaning; the others come back on heat
    const double pDescarte = m.ciclo >= 8 ? 0.75 : (m.ciclo >= 6 ? 0.2 : 0.06);
    if (m_r.chance(pDescarte))
        agenda(dia.addDays(m_r.entre(1, 5)), TTarefa::Descarte, i, kCausasDescarte[m_r.entre(0, 2)]);
    else if (m_r.chance(0.004))
        agenda(dia.addDays(m_r.entre(1, 4)), TTarefa::Morte, i);
    else
        agenda(dia.addDays(m_r.normal(5, 1.2, 3, 9)), TTarefa::Cobertura, i);
    // the next cycle counts from the farrowing just weaned
    m.parto = -1;
}

void TGerador::descarte(const QDate& dia, int i, int causa) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa) return;
    TDescarte d;
    d.cdAnimal = n(m.cd);
    d.cdOcorrencia = n(chave(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")));
    d.data = dia;
    d.cdCausa = causa;
    m_sql.GravaVendaDescarte(m_q, d);
    // the sale of the discarded sow
    insere(QStringLiteral("emrVenda"), {{QStringLiteral("cdVenda"), n(chave(QStringLiteral("emrVenda"), QStringLiteral("cdVenda")))},
                                        {QStringLiteral("cdMatriz"), n(m.cd)},
                                        {QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDateTime(QDateTime(dia, QTime(16, 0)))},
                                        {QStringLiteral("dtVenda"), vdCustomSQL.getFormatedDate(dia)},
                                        {QStringLiteral("flAnimal"), QStringLiteral("'M'")},
                                        {QStringLiteral("PesoSaida"), n(m_r.entre(190, 290))},
                                        {QStringLiteral("cdOcorrencia"), d.cdOcorrencia},
                                        {QStringLiteral("cdEmpresa"), m_empresa},
                                        {QStringLiteral("cdCausa"), n(causa)},
                                        {QStringLiteral("flTipo"), QStringLiteral("'N'")}});
    m.ativa = false;
    substitui(dia);
}

void TGerador::morte(const QDate& dia, int i) {
    TMatriz& m = m_matrizes[size_t(i)];
    if (!m.ativa || (m.parto > 0 && m.saldo > 0)) return;  // a nursing sow is not taken here
    TMorteAnimal d;
    d.cdOcorrencia = n(chave(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")));
    d.cdEmpresa = m_empresa;
    d.flAnimal = QLatin1Char('M');
    d.cdAnimal = n(m.cd);
    d.ID1 = m.id;
    d.cdCausa = QStringLiteral("5");
    d.dtMorte = dia;
    m_sql.GravaMorteMatrizReprodutor(m_q, d);
    m.ativa = false;
    substitui(dia);
}

QSqlQuery& TGerador::preparada(std::unique_ptr<QSqlQuery>& q, const QString& sql) {
    if (!q) {
        q = std::make_unique<QSqlQuery>(m_c.Database());
        if (!q->prepare(sql)) throw EvdErroBanco(q->lastError().text());
    }
    return *q;
}

// The next key of a table, as GetMaxField hands it out.
qint64 TGerador::proximaChave(std::unique_ptr<QSqlQuery>& q, const QString& tabela) {
    QSqlQuery& g = preparada(q, m_sql.SQLGenID(tabela));
    executaPreparada(g);
    if (!g.next()) throw EvdErroBanco(QStringLiteral("Sem chave para ") + tabela);
    const qint64 v = g.value(0).toLongLong() + 1;
    g.finish();
    return v;
}

// The history row InsereHistoricoLote adds for a lot entering a phase.
void TGerador::garanteHistorico(int lote, int fase) {
    if (fase <= Fase::Maternidade || m_historicos.count({lote, fase})) return;
    QSqlQuery& e = preparada(m_existeHistorico, QStringLiteral("SELECT 1 FROM emrHistoricoLote WHERE cdEmpresa = ? AND cdLote = ? AND cdFase = ?"));
    e.addBindValue(m_p.cdEmpresa);
    e.addBindValue(lote);
    e.addBindValue(fase);
    executaPreparada(e);
    const bool existe = e.next();
    e.finish();
    if (!existe) {
        const qint64 chave = proximaChave(m_chaveHistorico, QStringLiteral("emrHistoricoLote"));
        QSqlQuery& i = preparada(m_insereHistorico,
                                 QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase) VALUES (?, ?, ?, ?)"));
        i.addBindValue(chave);
        i.addBindValue(m_p.cdEmpresa);
        i.addBindValue(lote);
        i.addBindValue(fase);
        executaPreparada(i);
    }
    m_historicos.insert({lote, fase});
}

// emrLote's situation as AtualizaSituacaoLote leaves it; a value already there is not written again.
void TGerador::situacaoLote(TLote& l, const QString& situacao, const QString& situacao2, bool comSegunda) {
    if (!l.situacao.isEmpty() && l.situacao == situacao && (!comSegunda || l.situacao2 == situacao2)) return;
    if (comSegunda) {
        QSqlQuery& u = preparada(m_situacao, QStringLiteral("UPDATE emrLote SET flSituacao = ?, flSituacao2 = ? WHERE cdLote = ?"));
        u.addBindValue(situacao);
        u.addBindValue(situacao2.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(situacao2));
        u.addBindValue(l.cd);
        executaPreparada(u);
        l.situacao2 = situacao2;
    } else {
        QSqlQuery& u = preparada(m_situacao1, QStringLiteral("UPDATE emrLote SET flSituacao = ? WHERE cdLote = ?"));
        u.addBindValue(situacao);
        u.addBindValue(l.cd);
        executaPreparada(u);
    }
    l.situacao = situacao;
}

// Before a commit: the history dates of the lots moved since the last one (through the writer's
// own refresh, one per lot and phase instead of one per movement) and the mean birth date of
// each lot in the phase it is in, as the movement forms' stock check leaves it; and the prepared
// statements let go with the transaction they were prepared in.
void TGerador::fechaTransacao() {
    for (const auto& [lote, fase] : m_datasPendentes) {
        m_sql.AtualizaDatasHistoricoLote(m_q, n(lote), n(fase));
        const TLote& l = m_lotes[size_t(m_indiceLote.at(lote))];
        if (l.fase != fase || l.saldo <= 0) continue;
        // the mean of the animals that came into the phase: the stock's mean, since an exit
        // leaves the mean of those that stay as it was
        const QDate nascimento = m_sql.RetornaDataNascimentoMediaLote(m_qNascimento, m_empresa, n(lote), n(fase), m_p.fim);
        if (!nascimento.isValid()) continue;
        QSqlQuery& u = preparada(m_nascimentoLote, QStringLiteral("UPDATE emrLote SET dtMediaNascimento = ? WHERE cdLote = ?"));
        u.addBindValue(nascimento);
        u.addBindValue(lote);
        executaPreparada(u);
    }
    m_datasPendentes.clear();
    for (auto* q : {&m_chaveMov, &m_chaveHistorico, &m_insereMov, &m_insereMovPar, &m_existeHistorico, &m_insereHistorico, &m_situacao,
                    &m_situacao1, &m_matrizDesmame, &m_nascimentoLote, &m_insereRacaoLote})
        q->reset();
    m_chaves.clear();
}

// The index statistics of a new database say every table is empty, so the optimizer would
// join the farm index (one value for the whole table) into every lookup by lot or sow; a farm
// in use has them recomputed by its maintenance, and the generator does it as the tables grow.
void TGerador::atualizaEstatisticas() {
    QStringList indices;
    // the tables the events grow
    QSqlQuery q = m_c.Executa(QStringLiteral(
        "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 "
        "AND TRIM(RDB$RELATION_NAME) IN ('EMRMOVANIMAIS', 'EMRMOVMATERNIDADE', 'EMRPARTO', 'EMRCOBERTURA', 'EMRMONTA', 'EMRDESMAME', "
        "'EMROCORRENCIA', 'EMRHISTORICOLOTE', 'EMRLOTE', 'EMRMATRIZ', 'ECONRESUMOMATRIZ', 'EMRVENDA')"));
    while (q.next()) indices << q.value(0).toString();
    q.finish();
    TEscopoTransacao t(m_c);
    for (const QString& i : indices) m_c.ExecutaComando(QStringLiteral("SET STATISTICS INDEX ") + IdentificadorCitadoSQL(i));
    t.Commit();
}

// A lot movement with the rows, keys, lot situation and history InsereMovimentoAnimais
// writes for a lot of common code (kinds D, F, L, O and V; one room at most, no sale kind).
// saldoAntes: the lot's balance in the phase before the movement (-1: its whole balance).
qint64 TGerador::movimento(int lote, const QDate& dia, char tipo, int fase, int quantidade, int lote2, int causa, double peso,
                           qint64 saldoAntes, const TExtrasMovimento& extras) {
    const QChar t = QLatin1Char(tipo);
    TLote& l = m_lotes[size_t(m_indiceLote.at(lote))];
    if (saldoAntes < 0) saldoAntes = l.saldo;
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime registro(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    const QVariant nulo(QMetaType::fromType<int>());
    const QVariant vPeso = peso > 0 ? QVariant(NumeroSQL(peso, 5).toDouble()) : QVariant(QMetaType::fromType<double>());
    const QString colunas = QStringLiteral(
        "cdMovAnimais, cdRelacionado, cdLote2, cdFase, flTipo, dtRegistro, cdEmpresa, qtAnimaisPosAbate, dtMovimentacao, dtNascimento, "
        "qtAnimais, Peso, Valor, cdCausa, cdEntidade, flTipoVenda, cdLote, cdNota, cdGranja, cdSalaLote, cdSalaLote2, cdCargaAnimal");
    // the animals' birth date: a weaning's own, else the lot's mean in the phase, as the movement forms
    // write it (the lot reports' ages are counted from it)
    const QDate nascimento = extras.nascimento.isValid()
                                 ? extras.nascimento
                                 : m_sql.RetornaDataNascimentoMediaLote(m_qNascimento, m_empresa, n(lote), n(fase), dia);
    const QVariant vNascimento = nascimento.isValid() ? QVariant(nascimento) : QVariant(QMetaType::fromType<QDate>());
    auto linha = [&](QSqlQuery& q, qint64 chave, const QVariant& relacionado, const QVariant& l2, int f, int qt, const QVariant& l1,
                     const QVariant& s1, const QVariant& s2) {
        q.addBindValue(chave);
        q.addBindValue(relacionado);
        q.addBindValue(l2);
        q.addBindValue(f);
        q.addBindValue(QString(t));
        q.addBindValue(registro);
        q.addBindValue(m_p.cdEmpresa);
        q.addBindValue(dia);
        q.addBindValue(vNascimento);
        q.addBindValue(qt);
        q.addBindValue(vPeso);
        q.addBindValue(causa ? QVariant(causa) : nulo);
        // a sale of the lot is a normal sale, as the lot sale form writes it
        q.addBindValue(tipo == TipoMovimento::Venda ? QVariant(QStringLiteral("N")) : QVariant(QMetaType::fromType<QString>()));
        q.addBindValue(l1);
        q.addBindValue(s1);
        q.addBindValue(s2);
    };
    const QString valores = QStringLiteral("?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, NULL, ?, NULL, ?, ?, NULL, NULL, ?, ?, NULL");
    const QVariant vSala = extras.sala ? QVariant(extras.sala) : nulo, vSala2 = extras.sala2 ? QVariant(extras.sala2) : nulo;
    const QVariant vLote(lote), vLote2 = lote2 ? QVariant(lote2) : nulo;

    // the exit row
    const qint64 saida = proximaChave(m_chaveMov, QStringLiteral("emrMovAnimais"));
    QSqlQuery& s = preparada(m_insereMov, QStringLiteral("INSERT INTO emrMovAnimais (") + colunas + QStringLiteral(") VALUES (") + valores +
                                              QLatin1Char(')'));
    const bool desmame = tipo == TipoMovimento::Desmame;
    linha(s, saida, extras.relacionado ? QVariant(extras.relacionado) : nulo, vLote2, fase, -quantidade, vLote, vSala, vSala2);
    executaPreparada(s);

    // the entry row of a pair, pointing to the exit row
    int faseEntrada = 0;
    qint64 chaveRetorno = saida;
    const bool transfSala = tipo == TipoMovimento::TransfSala;
    if (desmame || tipo == TipoMovimento::TransfFase || tipo == TipoMovimento::TransfLote || transfSala) {
        const bool transfLote = tipo == TipoMovimento::TransfLote;
        faseEntrada = transfLote || transfSala ? fase : RetornaProximaFase(fase);
        const int l1 = transfLote ? lote2 : lote;
        garanteHistorico(l1, faseEntrada);
        const qint64 entrada = proximaChave(m_chaveMov, QStringLiteral("emrMovAnimais"));
        if (!desmame) chaveRetorno = entrada;
        QSqlQuery& e = preparada(m_insereMovPar, QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais2, ") + colunas +
                                                     QStringLiteral(") VALUES (?, ") + valores + QLatin1Char(')'));
        e.addBindValue(saida);
        // the weaning keeps its rooms in place; the transfers swap them
        linha(e, entrada, transfLote || transfSala ? nulo : QVariant(fase), transfLote ? vLote : vLote2, faseEntrada, quantidade,
              QVariant(l1), desmame ? vSala : vSala2, desmame ? vSala2 : vSala);
        executaPreparada(e);
    }

    // the lot's situation (a room transfer leaves it as it is)
    const QString sf = n(fase);
    if (transfSala) {
        // the lot changes room, not phase: its situation stays
    } else if (desmame) {
        situacaoLote(l, n(faseEntrada), QString(), false);
    } else if (tipo == TipoMovimento::TransfFase) {
        const QString se = n(faseEntrada);
        if (saldoAntes != quantidade)
            situacaoLote(l, sf, faseEntrada == Fase::Avaliacao ? QString() : se, true);
        else
            situacaoLote(l, faseEntrada == Fase::Avaliacao ? QStringLiteral("F") : se, QString(), true);
    } else if (saldoAntes == quantidade) {
        situacaoLote(l, QStringLiteral("F"), QString(), true);
    }
    if (tipo == TipoMovimento::TransfLote) situacaoLote(m_lotes[size_t(m_indiceLote.at(lote2))], sf, QString(), false);

    // the history dates to refresh before the commit
    m_datasPendentes.insert({lote, fase});
    if (faseEntrada) m_datasPendentes.insert({lote, faseEntrada});
    if (lote2) m_datasPendentes.insert({lote2, fase});
    return chaveRetorno;
}

void TGerador::loteFase(const QDate& dia, int k) {
    TLote& l = m_lotes[size_t(k)];
    if (!l.aberto || l.saldo <= 0 || l.fase >= Fase::Terminacao) return;
    // the lot goes over in loads, the last one leaving the phase empty
    const double peso = l.fase == 3 ? 12.0 : l.fase == 4 ? 28.0 : 60.0;
    TExtrasMovimento salas;
    salas.sala = l.sala;
    salas.sala2 = salaDaFase(l.fase + 1);
    for (int restante = l.saldo; restante > 0;) {
        const int carga = std::min(restante, kCarga);
        movimento(l.cd, dia, TipoMovimento::TransfFase, l.fase, carga, 0, 0, carga * peso * m_r.real(0.95, 1.05), restante, salas);
        restante -= carga;
    }
    ++l.fase;
    l.sala = salas.sala2;
}

void TGerador::loteMorte(const QDate& dia, int k) {
    TLote& l = m_lotes[size_t(k)];
    // a week's deaths of a lot, one record per pen group of about 100 animals
    const int grupos = std::max(1, l.saldo / 100);
    for (int g = 0; g < grupos; ++g) {
        // about half a percent a week in the nurseries and the rearing, a third of that in the finishing
        // barns (some 3 % over the phase)
        if (!l.aberto || l.saldo <= 1 || !m_r.chance(l.fase == Fase::Terminacao ? 0.3 : 0.55)) continue;
        const int q = std::min(l.saldo - 1, m_r.chance(0.1) ? 2 : 1);
        TExtrasMovimento sala;
        sala.sala = l.sala;
        movimento(l.cd, dia, TipoMovimento::Morte, l.fase, q, 0, kCausasLote[m_r.entre(0, 3)], 0, -1, sala);
        l.saldo -= q;
    }
}

void TGerador::loteTransferencia(const QDate& dia, int k) {
    TLote& l = m_lotes[size_t(k)];
    if (!l.aberto || l.saldo <= 10 || k == 0) return;
    // a few late ones go back to the next younger lot in the same phase
    for (int j = k + 1; j < int(m_lotes.size()); ++j) {
        TLote& o = m_lotes[size_t(j)];
        if (!o.aberto || o.fase != l.fase || o.saldo <= 0) continue;
        const int q = m_r.entre(1, 4);
        TExtrasMovimento salas;
        salas.sala = l.sala;
        salas.sala2 = o.sala;
        movimento(l.cd, dia, TipoMovimento::TransfLote, l.fase, q, o.cd, 0, 0, -1, salas);
        l.saldo -= q;
        o.saldo += q;
        return;
    }
}

void TGerador::loteVenda(const QDate& dia, int k, int carga) {
    TLote& l = m_lotes[size_t(k)];
    if (!l.aberto || l.saldo <= 0) return;
    // four sale days: the last takes what is left and closes the lot; a truck takes 80 to 110
    int q = carga >= 3 ? l.saldo : std::max(1, l.saldo * (carga == 0 ? 30 : carga == 1 ? 40 : 50) / 100);
    TExtrasMovimento sala;
    sala.sala = l.sala;
    while (q > 0) {
        const int caminhao = std::min(q, m_r.entre(80, 110));
        movimento(l.cd, dia, TipoMovimento::Venda, l.fase, caminhao, 0, 0, caminhao * m_r.real(115, 130), -1, sala);
        l.saldo -= caminhao;
        q -= caminhao;
    }
    if (l.saldo == 0) l.aberto = false;
}

void TGerador::loteSala(const QDate& dia, int k) {
    TLote& l = m_lotes[size_t(k)];
    if (!l.aberto || l.saldo <= 0 || l.fase < Fase::Creche) return;
    // another room of the phase, pen group by pen group (40 to 100 animals), the whole lot the same day
    std::vector<int> outras;
    for (const auto& x : kSalas)
        if (x.fase == l.fase && x.cd != l.sala) outras.push_back(x.cd);
    if (outras.empty()) return;
    TExtrasMovimento salas;
    salas.sala = l.sala;
    salas.sala2 = outras[size_t(m_r.entre(0, int(outras.size()) - 1))];
    for (int restante = l.saldo; restante > 0;) {
        const int baia = std::min(restante, m_r.entre(40, 100));
        movimento(l.cd, dia, TipoMovimento::TransfSala, l.fase, baia, 0, 0, 0, -1, salas);
        restante -= baia;
    }
    l.sala = salas.sala2;
}

void TGerador::executaTarefa(const QDate& dia, const TAgendada& t) {
    switch (t.tipo) {
        case TTarefa::Entrada: entrada(dia); break;
        case TTarefa::Cobertura: cobertura(dia, t.indice, t.valor == 1); break;
        case TTarefa::Aborto: aborto(dia, t.indice); break;
        case TTarefa::Parto: parto(dia, t.indice); break;
        case TTarefa::Adocao: adocao(dia, t.indice); break;
        case TTarefa::MorteLeitao: morteLeitao(dia, t.indice); break;
        case TTarefa::DesmameParcial: desmame(dia, t.indice, true); break;
        case TTarefa::Desmame: desmame(dia, t.indice, false); break;
        case TTarefa::Descarte: descarte(dia, t.indice, t.valor); break;
        case TTarefa::Morte: morte(dia, t.indice); break;
        case TTarefa::LoteFase: loteFase(dia, t.indice); break;
        case TTarefa::LoteMorte: loteMorte(dia, t.indice); break;
        case TTarefa::LoteTransferencia: loteTransferencia(dia, t.indice); break;
        case TTarefa::LoteVenda: loteVenda(dia, t.indice, t.valor); break;
        case TTarefa::LoteSala: loteSala(dia, t.indice); break;
    }
}

TResumoGranja TGerador::executa() {
    preparaGranja();
    // the writers follow the farm's settings, read once its row says what it is
    ContextoGranja = TGlobaisGranja();
    CarregaContextoGranja(m_c, m_empresa);
    // The herd comes in as gilts over the first 20 weeks before the span asked for, so the
    // span itself starts with a herd in steady production.
    const QDate inicio = m_p.fim.addYears(-m_p.anos).addDays(1);
    const QDate primeiro = inicio.addDays(-180);
    for (int k = 0; k < m_p.matrizes; ++k) agenda(primeiro.addDays(k * 140 / std::max(1, m_p.matrizes)), TTarefa::Entrada, -1);
    // a little under the 2.5 coverings a sow a year the herd gives, so gilts are at hand for it
    m_metaSemanal = std::max(1, int(std::lround(m_p.matrizes * 2.4 / 52)));
    const int total = int(primeiro.daysTo(m_p.fim)) + 1;
    int feitos = 0;
    std::unique_ptr<TEscopoTransacao> t;
    for (QDate dia = primeiro; dia <= m_p.fim; dia = dia.addDays(1), ++feitos) {
        if (!t) t = std::make_unique<TEscopoTransacao>(m_c);
        if (dia.dayOfWeek() == Qt::Monday) marrasDaSemana(dia);
        auto it = m_agenda.find(dia.toJulianDay());
        if (it != m_agenda.end()) {
            // a task may add tasks for the same day: walk by index
            for (size_t j = 0; j < it->second.size(); ++j) {
                const TAgendada a = it->second[j];
                executaTarefa(dia, a);
            }
            m_agenda.erase(it);
        }
        if (dia.dayOfWeek() == Qt::Sunday) racaoDaSemana(dia);
        racaoDosLotes(dia);
        if (dia.day() == dia.daysInMonth() || dia == m_p.fim) {
            fechaTransacao();
            t->Commit();
            t.reset();
            if (dia.month() % 3 == 0) atualizaEstatisticas();
            if (m_progresso) m_progresso(dia, feitos + 1, total);
        }
    }
    // dates-forward of the demonstration farm count from here
    m_c.ExecutaComando(QStringLiteral("UPDATE emrConfig SET dtUltimaAtualizacao = ") + vdCustomSQL.getFormatedDate(m_p.fim));
    // the graph centre's period too: seeded from the day the file was made, it would move past the data
    m_c.ExecutaComando(QStringLiteral("UPDATE evdConfGraficoBase SET DataInicial = ") + vdCustomSQL.getFormatedDate(m_p.fim.addYears(-1)) +
                       QStringLiteral(", DataFinal = ") + vdCustomSQL.getFormatedDate(m_p.fim));

    TResumoGranja r;
    r.impressao = ImpressaoDigitalGranja(m_c);
    r.porAno = ContagensPorAno(m_c, m_p.cdEmpresa);
    QSqlQuery q = m_c.Executa(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE flSituacao = 'A' AND cdEmpresa = ") + m_empresa);
    r.matrizesAtivas = q.next() ? q.value(0).toInt() : 0;
    q = m_c.Executa(QStringLiteral("SELECT COUNT(*) FROM emrParto WHERE cdEmpresa = ") + m_empresa + QStringLiteral(" AND dtInicioParto > ") +
                    vdCustomSQL.getFormatedDate(m_p.fim.addDays(-30)) + QStringLiteral(" AND dtInicioParto <= ") +
                    vdCustomSQL.getFormatedDate(m_p.fim));
    r.partosUltimoMes = q.next() ? q.value(0).toInt() : 0;
    q = m_c.Executa(QStringLiteral("SELECT COUNT(*) FROM emrMatriz M JOIN econResumoMatriz R ON R.cdMatriz = M.cdMatriz "
                                   "WHERE M.flSituacao = 'A' AND M.flEstadoReprodutivo = 'G' AND R.DATAULTIMACOBERTURA <= ") +
                    vdCustomSQL.getFormatedDate(m_p.fim.addDays(-100)) + QStringLiteral(" AND M.cdEmpresa = ") + m_empresa);
    r.gestantesAParir = q.next() ? q.value(0).toInt() : 0;
    return r;
}

// Tables of the fingerprint with their key and quantity columns (empty: none).
struct TTabelaImpressao {
    const char* tabela;
    const char* chave;
    const char* quantidade;
};
constexpr TTabelaImpressao kTabelasImpressao[] = {
    {"emrMatriz", "cdMatriz", "nuCiclos"},
    {"emrReprodutor", "cdReprodutor", ""},
    {"emrCobertura", "cdCobertura", "Ciclo"},
    {"emrMonta", "cdMonta", "nuMonta"},
    {"emrParto", "cdParto", "nuVivo + nuNatimorto + nuMumificado + nuDoado + nuRecebido"},
    {"emrDesmame", "cdDesmame", "nuDesmamado + nuMorto + nuRecebido + nuDoado"},
    {"emrMovMaternidade", "cdMovMaternidade", "qtAnimais"},
    {"emrMovAnimais", "cdMovAnimais", "qtAnimais"},
    {"emrOcorrencia", "cdOcorrencia", "cdTipoOcorrencia"},
    {"emrVenda", "cdVenda", "PesoSaida"},
    {"emrLote", "cdLote", ""},
    {"emrHistoricoLote", "cdHistoricoLote", "cdFase"},
    {"efabLancamentoRacao", "cdLancamentoRacao", "qtRacao"},
    {"evdNota", "cdNota", "vlTotalNota"},
    {"econResumoMatriz", "cdMatriz", "COALESCE(cdUltimaCobertura, 0) + COALESCE(cdUltimoParto, 0)"},
};

}  // namespace

void CriaBancoGranja(const QString& arquivo, const QString& usuario, const QString& senha) {
    CriaBancoFirebird(arquivo, usuario, senha);
    TvdConnection conexao(QStringLiteral("mirel-gerador-cria"));
    conexao.SetConnectionString(QStringLiteral("DbName=") + arquivo);
    conexao.SetCredenciais(usuario, senha);
    conexao.Open();
    AtualizaBancoGranja(conexao);
    conexao.Close();
}

void AtualizaBancoGranja(TvdConnection& conexao) {
    TConfigAtualizacaoBanco config;
    config.aplicaIntegradora = false;
    QString erro;
    TRetornoAtualizacao retorno;
    retorno.erro = [&erro](const QString& t) { erro = t; };
    retorno.terminaAplicacao = [] {};
    // as the program's update: the shared work tables are made with the database
    DefineTabelasTrabalhoNaAtualizacao([](TvdConnection& c) { AtualizaTabelasTrabalhoBanco(c); });
    AtualizaBancoRelease(conexao, config, retorno);
    if (!erro.isEmpty()) throw EvdErro(QStringLiteral("Os scripts do banco falharam: ") + erro);
}

TResumoGranja GeraGranja(TvdConnection& conexao, const TParametrosGranja& parametros, const TProgressoGerador& progresso) {
    // the writers read the current farm and its settings from the globals
    const QString empresaAntes = vdAplicacao.GetEmpresa();
    const TGlobaisGranja contextoAntes = ContextoGranja;
    struct TRestaura {
        QString empresa;
        TGlobaisGranja contexto;
        ~TRestaura() {
            ContextoGranja = contexto;
            vdAplicacao.SetEmpresa(empresa);
        }
    } restaura{empresaAntes, contextoAntes};
    vdAplicacao.SetEmpresa(QString::number(parametros.cdEmpresa));
    // the statement log (a line and a settings read per statement) is not kept for a bulk load
    const bool sinaisAntes = conexao.blockSignals(true);
    struct TSinais {
        TvdConnection& c;
        bool antes;
        ~TSinais() { c.blockSignals(antes); }
    } sinais{conexao, sinaisAntes};
    TGerador g(conexao, parametros, progresso);
    return g.executa();
}

QList<TImpressaoTabela> ImpressaoDigitalGranja(TvdConnection& conexao) {
    QList<TImpressaoTabela> r;
    for (const auto& t : kTabelasImpressao) {
        const QString qt = QString::fromLatin1(t.quantidade);
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CAST(%1 AS BIGINT)), 0), %2 FROM %3")
                                          .arg(QLatin1String(t.chave),
                                               qt.isEmpty() ? QStringLiteral("0") : QStringLiteral("COALESCE(SUM(CAST(%1 AS BIGINT)), 0)").arg(qt),
                                               QLatin1String(t.tabela)));
        TImpressaoTabela i;
        i.tabela = QString::fromLatin1(t.tabela);
        if (q.next()) {
            i.linhas = q.value(0).toLongLong();
            i.somaChaves = q.value(1).toLongLong();
            i.somaQuantidades = q.value(2).toLongLong();
        }
        r << i;
    }
    return r;
}

QMap<int, TContagemAno> ContagensPorAno(TvdConnection& conexao, int cdEmpresa) {
    QMap<int, TContagemAno> r;
    const QString e = QString::number(cdEmpresa);
    auto conta = [&](const QString& sql, auto campo) {
        QSqlQuery q = conexao.Executa(sql);
        while (q.next()) campo(r[q.value(0).toInt()], q.value(1).toLongLong());
    };
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtCobertura), COUNT(*) FROM emrCobertura WHERE COALESCE(flMaeDeLeite, 'N') <> 'S' "
                         "AND COALESCE(flCompraGestante, 'N') <> 'S' AND cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.coberturas = int(v); });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtInicioParto), COUNT(*) FROM emrParto WHERE cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.partos = int(v); });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtInicioParto), SUM(nuVivo) FROM emrParto WHERE cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.nascidosVivos = v; });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtDesmame), COUNT(*) FROM emrDesmame WHERE cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.desmames = int(v); });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtDesmame), SUM(nuDesmamado) FROM emrDesmame WHERE cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.desmamados = v; });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtMovimentacao), COUNT(*) FROM emrMovAnimais WHERE cdLote IS NOT NULL "
                         "AND cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.movimentosLote = int(v); });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtEntrada), COUNT(*) FROM emrMatriz WHERE cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.entradas = int(v); });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtOcorrencia), COUNT(*) FROM emrOcorrencia WHERE cdTipoOcorrencia = 2 "
                         "AND flAnimal = 'M' AND cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.descartes = int(v); });
    conta(QStringLiteral("SELECT EXTRACT(YEAR FROM dtOcorrencia), COUNT(*) FROM emrOcorrencia WHERE cdTipoOcorrencia = 1 "
                         "AND flAnimal = 'M' AND cdEmpresa = %1 GROUP BY 1").arg(e),
          [](TContagemAno& a, qint64 v) { a.mortesMatrizes = int(v); });
    return r;
}

QStringList DescreveResumoGranja(const TResumoGranja& resumo) {
    QStringList l;
    l << QStringLiteral("Impressão digital (tabela: linhas, soma das chaves, soma das quantidades)");
    for (const auto& i : resumo.impressao)
        l << QStringLiteral("  %1: %2 %3 %4").arg(i.tabela, -18).arg(i.linhas).arg(i.somaChaves).arg(i.somaQuantidades);
    l << QStringLiteral("Por ano: ano coberturas partos desmames movimentos-lote entradas descartes mortes nascidos-vivos desmamados");
    for (auto it = resumo.porAno.cbegin(); it != resumo.porAno.cend(); ++it) {
        const TContagemAno& a = it.value();
        l << QStringLiteral("  %1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                 .arg(it.key())
                 .arg(a.coberturas, 6)
                 .arg(a.partos, 6)
                 .arg(a.desmames, 6)
                 .arg(a.movimentosLote, 7)
                 .arg(a.entradas, 5)
                 .arg(a.descartes, 5)
                 .arg(a.mortesMatrizes, 4)
                 .arg(a.nascidosVivos, 7)
                 .arg(a.desmamados, 7);
    }
    l << QStringLiteral("Matrizes ativas: %1; partos nos últimos 30 dias: %2; gestantes a parir: %3")
             .arg(resumo.matrizesAtivas)
             .arg(resumo.partosUltimoMes)
             .arg(resumo.gestantesAParir);
    return l;
}

std::unique_ptr<TvdDataModule> AbreCopiaGranjaGerada(const QString& banco, const QString& pasta, const QString& empresa) {
    const QString copia = QDir(pasta).filePath(QStringLiteral("granja.fdb"));
    QFile::remove(copia);
    if (!QFile::copy(banco, copia)) throw EvdErro(QStringLiteral("Não foi possível copiar %1.").arg(banco));
    QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    vdAplicacao.SetUsuario(QStringLiteral("1"));
    vdAplicacao.SetEmpresa(empresa);
    auto dm = std::make_unique<TvdDataModule>();
    TvdConnection& c = dm->ADOConnection();
    c.SetConnectionString(QStringLiteral("DbName=") + copia);
    c.SetCredenciais(QStringLiteral("SYSDBA"), qEnvironmentVariable("MIREL_SENHA_BANCO", QStringLiteral("masterkey")));
    c.Open();
    // the farm was written by the generator of its day: the program brings a database to its
    // release (indexes included) when it opens it, and so does this copy
    AtualizaBancoGranja(c);
    // work tables as the program keeps them by default (BD_CONFIG.ini CriaTabTempFora = "S"
    // on a first start): global temporary tables, apart from the data and its disk writes
    SessaoTabTemp().CriaTabTempFora = true;
    RegistraSessaoConexao();
    mrSQLFirebird.RegistraTabelasTemp();
    CarregaContextoGranja(c, empresa);
    return dm;
}
