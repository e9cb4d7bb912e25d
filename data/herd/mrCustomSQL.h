#pragma once
// The herd's SQL object. No herd screen holds SQL of its own: every read and write of
// the farm database for the herd goes through one of these operations, which write
// their statement into the caller's query one clause per line, with every value a
// literal, and open or execute it there. The object keeps no state between calls; the
// farm condition and the farm settings are read at the moment a statement is built.
//
// Forms of the operations:
//   opener   (Abre..., Preenche...) closes the query, fills its SQL and opens it;
//   builder  (Retorna... into a QStringList) clears and fills the list only;
//   executor fills the query's SQL and executes it;
//   scalar   opens a query and returns one value of its first row;
//   expression returns a text fragment for the caller's own statement.
//
// The operations are grouped by family, one source file each (mrSQL<Family>.cpp).
#include "core/app/GlobaisGranja.h"
#include "core/sql/vdCustomSQL.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/DesmameEntrada.h"
#include "data/herd/PerguntasMaternidade.h"
#include "data/herd/ProgressoDados.h"
#include "data/herd/LancamentoRacao.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class TvdQuery;
class TSituacoesMatrizes;

class TmrCustomSQL : public TvdCustomSQL {
public:
    // ---- shared conventions (mrCustomSQL.cpp) ----------------------------------------------
    // The farm condition is FiltroEmpresa() and the all-farms view ContextoGranja.Consolidado()
    // (core/app/GlobaisGranja.h).
    // A code as the callers pass it (digits, possibly negative, or NULL); anything else is
    // refused, since it would become SQL text of its own.
    static QString CodigoSQL(const QString& codigo);
    // A comma-separated list of codes, each checked as above.
    static QString ListaCodigosSQL(const QString& lista);
    // A date that bounds a filter: invalid dates and dates on/before 30/12/1899 bound nothing.
    static bool DataInformada(const QDate& data);
    // The translated text with its first "&" removed, as a quoted literal.
    QString TextoTraduzido(const QString& texto) const;
    // A text literal or expression typed as VARCHAR: a bare literal is a CHAR, which the
    // database pads with blanks in result columns and in IIF branches.
    static QString ComoTexto(const QString& expressao, int tamanho = 60);
    // An emrDesmame row, column by column: the weaning writer and the automatic weaning of a
    // farrowing with no live piglet write the same row.
    TCamposSQL CamposDesmame(const TDesmame& d, const QString& cdMovAnimais, bool automatico) const;
    // The sow's weight and backfat columns of the event cards (nmCampo1/Campo1, nmCampo2/Campo2) as
    // the farm records them, and the remarks cut to what the card has room for in each case.
    void AcrescentaPesoToucinhoMatriz(QStringList& l, const QString& alias, int obsAmbos, int obsToucinho, int obsPeso) const;

    // ---- work tables (mrSQLTabelasTemp.cpp) --------------------------------------------------
    // Declares every work table of the product; declaring twice in a run changes nothing.
    virtual void RegistraTabelasTemp();
    // Where a product variant declares further work tables.
    virtual void RegistraTabelasTempProduto() {}
    // Consolidated mode only: lists every farm but farm 0 in the work table Empresa,
    // marked 'S'. Errors are ignored (the table then stays as it was).
    void PreencheEmpresasSelecionadas(TvdQuery& query);
    // Empties a work table, or re-creates it when the database does not have it.
    void LimpaTabelaTemp(const QString& nomeLogico);
    bool ExisteTabela(TvdQuery& query, const QString& tabela);

    // ---- column expressions (mrSQLExpressoes.cpp) ------------------------------------------
    QString RetornaExpressaoDias(const QString& campo, const QDate& referencia) const;
    QString RetornaExpressaoDataMediaNascimento() const;
    QString RetornaExpressaoSituacaoLote(const QString& campo = {}) const;
    QString RetornaIdentificacaoAnimal(const QString& animal, const QString& raca) const;
    QString RetornaIdentificacaoTatuagem(const QString& animal, const QString& raca) const;
    QString RetornaCondicaoSaidas() const;
    QString RetornaExpressaoSomaPeso() const;
    QString RetornaExpressaoSomaQuantidade() const;
    QString RetornaExpressaoPesoEntradas() const;
    QString RetornaExpressaoQuantidadeEntradas() const;
    QString RetornaExpressaoIdadeEntrada() const;
    QString RetornaExpressaoIdadeSaida() const;
    QString RetornaExpressaoMediaArredondada() const;
    QString RetornaExpressaoMediaArredondada2() const;
    QString RetornaExpressaoDivisao() const;
    QString RetornaExpressaoDivisao2() const;
    QString RetornaExpressaoDesmamadosFemeaAno() const;
    QString RetornaExpressaoGanhoPeso(const QString& texto) const;
    QString RetornaExpressaoSaidaTransfFase(const QString& fase) const;
    QString RetornaExpressaoSaidaDesclassificacao(const QString& fase) const;
    QString RetornaExpressaoDatasEstoque(const QString& condicao, const QDate& inicio, const QDate& fim);

    // ---- sow and boar event histories (mrSQLHistoricos.cpp) --------------------------------
    // Refills DadosMatriz with the sow's events that matter for the operation being entered
    // (an empty sow code: every sow of the farm) up to the limit date, and opens it newest
    // first. cdMovimento and cdParto may be empty.
    void PreencheDadosMatriz(TvdQuery& query, const QString& cdMatriz, const QDate& limite, QChar operacao,
                             const QString& cdMovimento = {}, const QString& cdParto = {});
    // Opens the boar's entry, matings, occurrences and sale up to the limit, newest first.
    void RetornaHistoricoReprodutor(TvdQuery& query, const QString& cdReprodutor, const QDate& limite, QChar operacao);

    // ---- coverings (mrSQLCoberturas.cpp) ----------------------------------------------------
    void RetornaCoberturas(QStringList& sql, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                           const QString& cdReprodutor = {}, const QString& cdFuncionario = {}, const QString& ciclo = {});
    void AbreCoberturas(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                        const QString& cdReprodutor = {}, const QString& cdFuncionario = {}, const QString& ciclo = {});
    int ContaCoberturas(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                        const QString& ciclo);
    // Ordem 'L' newest covering first, 'P' oldest first, anything else unordered.
    void RetornaMatrizesUltimaCobertura(QStringList& sql, const QString& cdMatriz, const QString& diasMinimo,
                                        const QString& diasMaximo, QChar ordem);
    void AbreMatrizesUltimaCobertura(TvdQuery& query, const QString& cdMatriz, const QString& diasMinimo,
                                     const QString& diasMaximo, QChar ordem);
    // True when the sow has a weaning up to the limit; the row stays open.
    bool RetornaUltimoDesmame(TvdQuery& query, const QString& cdMatriz, const QDate& limite);
    // One row per service of each covering, for the sow card. Ordem 0, 1 or 2 (else unordered).
    void RetornaFichaCoberturas(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                const QString& racas, const QString& cdFuncionario, const QString& ciclo,
                                const QString& cdEntidade, const QString& cdCruzamento, bool somentePrimeira, int ordem,
                                const QString& cdGrupoCobertura);
    // Each sow's last covering is kept in the sow summary table.
    QString RetornaTabelaUltimaCobertura() const { return QStringLiteral("ECONRESUMOMATRIZ"); }
    QString RetornaTabelaUltimaOperacao() const { return QStringLiteral("ECONRESUMOMATRIZ"); }

    // ---- animal movements and lot situation (mrSQLMovimentos.cpp) ---------------------------
    // Writes the movement (one row, or the exit and entry rows of a transfer, the entry
    // pointing to the exit through cdMovAnimais2), adds the lot's history row of the entry
    // phase, brings the lots' situations and history dates up to date and closes the lots of
    // the declassified phase. Returns the exit row's key for kind D, else the last row's key.
    // Opens no transaction: the caller's save holds every row or none.
    qint64 InsereMovimentoAnimais(TvdQuery& query, const TMovimentoAnimais& mov);
    // Rewrites both rows of the movement whose exit row is `chave` and puts the lot's
    // situation right from its balances after the change.
    void AtualizaMovimentoAnimais(TvdQuery& query, const QString& chave, const TMovimentoAnimais& mov);
    // The situation rules after an insert, from the balance before it.
    void AtualizaSituacaoLote(TvdQuery& query, QChar tipo, const QString& lote2, int qtAnimais, qint64 saldoAntes,
                              const std::optional<QString>& obs, const QString& faseEntrada, const QString& fase,
                              const QString& lote);
    // Adds the lot's history row of the phase when missing (ordinary lots, phases above 2).
    void InsereHistoricoLote(TvdQuery& query, const QString& lote, const QString& fase);
    // Turns the situation '7' of the farm's ordinary lots into 'F' (second situation: NULL).
    void FechaLotesDesclassificados(TvdQuery& query);
    // The movement list of the herd hub: one member per kind of `tipos` ("'C','V'" or "C,V";
    // kinds of the same column set only), transfers by their exit row. `tiposVenda` is a list
    // of sale-kind letters. Ordem 1 newest first by lot, 2 oldest first.
    void RetornaMovimentosLote(QStringList& sql, const QDate& de, const QDate& ate, const QString& tipos, const QString& fase,
                               const QString& lote, const QString& lote2, const QString& matriz, const QString& nota,
                               const QString& entidade, const QString& tiposVenda, int ordem);
    // A code as CodigoSQL checks it, an empty text being NULL.
    static QString CodigoOuNulo(const QString& codigo);
    // The lot classifications of the current farm in the phase (the hub's list), newest first,
    // with the lot (optional) and the classification dates between `de` and `ate` (either open).
    // The lot grades of a phase (the hub's grid; the listing also filters by the grade and gives its order).
    void RetornaClassificacoesLote(TvdQuery& query, int fase, const QString& lote, const QDate& de, const QDate& ate,
                                   const QString& classificacao = {}, const QString& ordem = {});

    // ---- lot balances, lot situation after a deletion, herd counts (mrSQLSaldosLote.cpp) ------
    // Balance of the lot (optional) in the phase ("2" reads the maternity rows of phase 0) and
    // room (optional). With a single hospital its lot counts in every phase. The open
    // query also holds cdAux, the highest movement key counted (NULL when none).
    virtual qint64 RetornaSaldoLoteSala(TvdQuery& query, const QString& fase, const QString& lote = {},
                                        const QString& sala = {});
    // Deletes the movement `cdMovimento` (a transfer by its exit row, whose partner goes with
    // it) and puts the lots' situations and history back. `tipo` is "'D'" or "D".
    void AtualizaSituacaoLotes(TvdQuery& query, const QString& cdMovimento, const QString& lote, const QString& lote2,
                               const QString& fase, const QString& tipo);
    // Deletes the history row of the lot and phase when no movement of it is left there.
    void ExcluiHistoricoLoteSemMovimento(TvdQuery& query, const QString& lote, const QString& fase);
    // On a farm with one hospital (any flHospital but 'N' and 'V'): whether the lot is the
    // farm chosen's single hospital, and the SQL condition that a lot column holds it; the
    // rule is EhLoteHospitalUnicoDaGranja's (all farms chosen: every hospital lot). The
    // condition does not look at the mode: callers ask HospitalUnico first.
    static bool EhLoteHospitalUnico(const QString& cdLote);
    static QString CondicaoHospitalUnico(const QString& coluna);
    // The movements that count for a phase (SQL text as given): "fase = phase", and on a farm
    // with one hospital also every row of its single hospital lot.
    static QString CondicaoFaseOuHospitalUnico(const QString& colunaLote, const QString& colunaFase, const QString& fase);
    // Balance of the farm's hospital lots, in one phase or all.
    qint64 RetornaSaldoHospital(TvdQuery& query, const QString& fase = {});
    // Dead animals of the lot (optional) in the phase not yet sold as usable carcasses.
    qint64 RetornaSaldoLoteAproveitamento(TvdQuery& query, const QString& fase, const QString& lote = {});
    // Quantity-weighted mean birth date of the lot's entries in the phase up to the date
    // (invalid date: no bound); invalid when there is none. An empty farm is the current one.
    // The phase rules are RetornaDataMediaEstoque's (mrSQLListasMovimentoLote.cpp).
    virtual QDate RetornaDataNascimentoMediaLote(TvdQuery& query, const QString& empresa, const QString& lote,
                                                 const QString& fase, const QDate& data);
    // Quantity-weighted mean age in days at entry into the phase; 0 when none.
    int RetornaIdadeEntradaLote(TvdQuery& query, const QString& lote, const QString& fase);
    // Opens the lot's deaths by cause (Quantidade, nmCausa), the cause with most deaths first.
    virtual void RetornaMortesLoteCausa(TvdQuery& query, const QString& lote, const QDate& de, const QDate& ate,
                                        const QString& funcionario, const QString& faixaIdade, const QString& fase,
                                        int periodo, int periodosAno, bool usaDataSaida);
    // Opens the active sows by state (tipo 1) or cycle (tipo 2) at the date (today or later:
    // emrMatriz; before: the work table Estoque the caller filled) and returns their total.
    virtual int RetornaComposicaoRebanho(TvdQuery& query, int tipo, const QDate& data, int& marras, int& matrizes,
                                         int& vazias, int& gestantes, int& lactantes);
    // Period of the year that holds the date column's month, k periods a year (12 the month,
    // 1 the year, 0 NULL); NULL for months left over.
    virtual QString RetornaExpressaoPeriodoAno(const QString& coluna, int periodosAno) const;
    // "(4,5,6), 2" for period 2 of 4.
    static QString RetornaMesesPeriodo(int periodo, int periodosAno);

    // ---- daily running totals and lot stock by day (mrSQLTotaisDiarios.cpp) ------------------
    // The lot's first entry and last exit in the phase (no exit date while it still holds
    // animals there), written into its history row; ordinary lots and phases above 2 only.
    void AtualizaDatasHistoricoLote(TvdQuery& query, const QString& lote, const QString& fase);
    // One MERGE of the day's changes of the sow counts (event rows of xEstoqueMatrizNOVO) into
    // the rows of Datas between the dates. The counts and the date are those of
    // CalculaSaldoDiarioValores; only the two period dates are read here.
    void CalculaSaldoMatrizesDia(TvdQuery& query, int matrizes, const QDate& inicio, const QDate& fim, int marras, int vazias,
                                 int gestantes, int lactantes, const QDate& data);
    // Adds the opening counts to the row of the date, then turns every row from it on into the
    // stock at the end of its day (MovDiaMatrizes keeps the day's change).
    void CalculaSaldoDiarioValores(TvdQuery& query, int matrizes, int marras, int vazias, int gestantes, int lactantes,
                                   const QDate& data);
    // Boar stock of every day of Datas in Valor (semen records never count).
    void CalculaSaldoInicialReprodutores(TvdQuery& query, const QDate& inicio, const QDate& fim);
    // Adds the opening value (when above 0) to the row of the date, then turns Valor of the
    // whole table into a running total in date order (days added later come in their place).
    void AcumulaValoresDatas(TvdQuery& query, int inicial, const QDate& data);
    // Fills EstoqueLote (emptied by the caller) with the lot's entries, exits, stock and mean
    // birth dates day by day. The phase may be "H" (hospital: no phase filter).
    void CalculaEstoqueLote(TvdQuery& query, const QString& lote, const QString& fase, const QString& sala);
    // Opens the days of Datas (running-day numbers unless the calendar is Gregorian).
    void RetornaDatasFormulario(TvdQuery& query, const QDate& inicio, const QDate& fim);

    // ==== farrowings, litters and lot card (mrSQLPartos.cpp, mrSQLMaternidade.cpp,
    // ==== mrSQLFichaLote.cpp, mrSQLDesmameAutomatico.cpp, mrSQLSubconsultasMatrizes.cpp) ====
    // None of these begins, commits or rolls back a transaction: the entry form's save does,
    // and an exception (EAbortSilencioso after a refused question) rolls everything back.

    // ---- farrowings (mrSQLPartos.cpp) ----------------------------------------------------------
    // Registers a farrowing: the piglets' entry movement 'P' (none when no piglet was born
    // alive, and then the automatic final weaning), the emrParto row and the sow's state, room
    // and pen. cdMovAnimais receives the new movement's code, or "NULL".
    void GravaParto(TvdQuery& query, const TParto& parto, QString& cdMovAnimais);
    // The sow lactating, or empty when vivos is "0", in the given room and pen (plain texts).
    void AtualizaEstadoMatriz(TvdQuery& query, const QString& cdEmpresa, const QString& cdMatriz, const QString& vivos,
                              const QString& cdSala, const QString& nuBaia, bool& ficouVazia);
    // One row per date of the litter's events (the farrowing's own row first on its date):
    // DataOperacao, qtEntrada, qtSaida, SomaEntrada (birth day number x piglets in), SomaPeso.
    void RetornaEventosSaldoParto(TvdQuery& query, const QString& cdParto);
    // Walks those rows: the balance, the weighted mean birth weight and date and the last
    // event's date. False as soon as the balance goes below 0 at some date.
    bool CalculaNascimentoMedioParto(TvdQuery& query, const QString& cdParto, int& saldo, double& pesoMedio,
                                     QDate& ultimaData, double& dataMedia);
    // Stores the litter's mean birth weight and date; with verificaEstado, then settles the
    // sow's state (ConsisteEstadoMatriz). False, writing nothing, when the litter's balance
    // would go negative. An empty cdParto does nothing and answers true.
    bool AtualizaNascimentoMedioParto(TvdQuery& query, const QString& cdParto, bool verificaEstado, bool pergunta,
                                      const TPerguntasMaternidade& perguntas = {});
    void RetornaPartos(QStringList& sql, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                       const QString& cdFuncionario = {}, const QString& cdSala = {});
    void AbrePartos(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                    const QString& cdFuncionario = {}, const QString& cdSala = {});
    // One farrowing by code, or (empty cdParto) the sow's last up to the limit.
    void RetornaPartoMaeDeLeite(TvdQuery& query, const QString& cdMatriz, const QString& cdParto, const QDate& limite);
    // Farrowings of nurse-sow cycles; ordem is a column list. True when not empty.
    bool RetornaPartosMaeDeLeite(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                 const QString& ordem, bool identificacaoCompleta);
    // Born alive + received - dead - weaned - donated, up to the limit; the query is left
    // open on one row with Vivos, Mortos, JahDesmamados, Doados, Recebidos.
    int RetornaSaldoLeitoesParto(TvdQuery& query, const QString& cdParto, const QDate& limite);
    void RetornaMatrizesLactantesParto(TvdQuery& query, const QString& cdMatriz, const QString& diasMinimo,
                                       const QString& diasMaximo);
    // Weighted mean birth data of the maternity movements whose column equals the value.
    void RetornaNascimentoMedioParto(TvdQuery& query, const QString& coluna, const QString& valor);
    void RetornaFichaPartos(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                            const QString& racas, const QString& cdFuncionario, const QString& cdSala, const QString& ciclo,
                            const QString& cdEntidade, const QString& cdCruzamento, const QString& ordem,
                            const QString& cdGrupoCobertura, const QString& colunasExtras = {});

    // ---- piglet movements, deaths and nurse sows (mrSQLMaternidade.cpp) -------------------------
    // Piglets moved between two litters (either side may be empty: from/to outside); both
    // farrowings' counters grow by the quantity. An invalid mean birth date writes NULL.
    void GravaMovimentoMaternidade(TvdQuery& query, const TMovimentoMaternidade& movimento);
    // New date and quantity (at least 1) of movimento.cdMovMaternidade, the counters corrected
    // by the difference from quantidadeAnterior; the mean birth date only when
    // atualizaNascimento and the date is valid.
    void AlteraMovimentoMaternidade(TvdQuery& query, const TMovimentoMaternidade& movimento, int quantidadeAnterior,
                                    bool atualizaNascimento);
    // A nurse-sow cycle (covering marked 'S' and a farrowing without piglets); cdPartoNovo
    // receives the farrowing's code (the given one, or the next).
    void GravaMatrizMaeDeLeite(TvdQuery& query, const QString& cdParto, const QString& cdMatriz, const QString& ciclo,
                               const QString& cdSala, const QString& nuBaia, const QDate& data, QString& cdPartoNovo);
    // Piglet deaths of a litter, stored as a negative quantity. Writes only in mode 'I'.
    void GravaMorteMaternidade(TvdQuery& query, QChar modo, const TMorteMaternidade& morte);
    // Cause, dates, count, employee and hour of the death movement morte.cdMovAnimais.
    void AtualizaMorteMaternidade(TvdQuery& query, const TMorteMaternidade& morte);
    // The sow's state after her litter changed: lactating while piglets are left; when none
    // are, gestating (covered again), empty with the final weaning, or (nurse cycle that
    // never received piglets) the nurse cycle removed. Questions go through `perguntas`;
    // a refused or unanswered one raises EAbortSilencioso.
    void ConsisteEstadoMatriz(TvdQuery& query, const QString& cdParto, int saldo, const QDate& ultimaData, bool pergunta,
                              const TPerguntasMaternidade& perguntas = {});
    // The final weaning of a litter that ran out on `data`: the covering's partial weaning of
    // that date becomes final, or a new automatic one is written.
    void ConsisteMovimentosMaternidade(TvdQuery& query, const QString& cdMatriz, const QString& cdParto,
                                       const QString& cdCobertura, const QString& ciclo, const QDate& data);
    bool RetornaMovimentosMaternidade(TvdQuery& query, const QString& cdPartoDestino, const QString& cdMovMaternidade,
                                      const QDate& inicio, const QDate& fim);
    void RetornaMovimentosMaeDeLeite(QStringList& sql, const QString& cdDoadora, const QDate& inicio, const QDate& fim,
                                     const QString& cdReceptora, const QString& ordem, bool identificacaoCompleta);
    void RetornaMatrizesDoadorasCobertura(TvdQuery& query, const QString& cdPartoDestino);
    // Opens the litter's dead piglets (column Leitoes) and answers it, 0 when none.
    int ContaMortesMaternidadeParto(TvdQuery& query, const QString& cdParto);

    // ---- automatic weaning and the weaning report rows (mrSQLDesmameAutomatico.cpp) -------------
    void ExcluiDesmameAutomatico(TvdQuery& query, const QString& cdCobertura);
    // The sow's rows of emrDesmameRelatorio: one per cycle with its last weaning.
    void AtualizaDesmameRelatorio(TvdQuery& query, const QString& cdMatriz);

    // ---- sow subqueries (mrSQLSubconsultasMatrizes.cpp) -----------------------------------------
    // Genetics-company columns of the sow subqueries ("M.CodGranjaNascimento, R.Letra," for
    // the integrator that identifies by tattoo, else empty).
    QString RetornaCamposIdentificacaoIntegradora() const;
    // Gestating sows on the last covering of their current cycle, and lactating sows on
    // their last farrowing, each as a parenthesised subquery to alias after FROM.
    QString RetornaSubconsultaMatrizesCobertas() const;
    QString RetornaSubconsultaMatrizesLactantes() const;

    // ---- farrowing forecast and lot lookups (mrSQLFichaLote.cpp) --------------------------------
    // Covered sows with the expected farrowing date; "0" in a limit means no limit; ordem
    // "0" by days, anything else by identification.
    void RetornaMatrizesPrevisao(TvdQuery& query, const QString& diasMinimo, const QString& diasMaximo,
                                 const QString& ordem);
    // "( SELECT cdLote, cdFase, <weighted mean birth date> AS DataNasc FROM emrMovAnimais ... )"
    QString RetornaNascimentoMedioLotes() const;
    // The internal-replacement movement ('M' or 'R') with its lot; true when found.
    bool RetornaMovimentoReposicao(TvdQuery& query, const QString& cdMovAnimais);

    // ---- lot lists and lot balances (mrSQLListasLote.cpp) ---------------------------------
    // A phase as callers pass it: digits, "H" for the hospital, or empty.
    static QString FaseOuHospitalSQL(const QString& fase);
    // The lot name column of `alias`, hospital lots cut to the farm's hospital term.
    static QString NomeLoteCortado(const QString& alias);
    // Situation lists are comma lists of codes, quoted or not ('A','2' or A,2); each code is
    // written again through the quoting helper. An empty farm code means the current farm.
    // Orders 1 to 10 (any other value orders by name); 9 gives one row per lot with
    // movements in the phase, latest movement first.
    void RetornaSaldoLote(QStringList& sql, const QString& cdEmpresa, const QString& cdLote, const QString& cdFase,
                          const QString& situacoes, const QString& situacoes2, bool incluiHospital, int ordem);
    void RetornaDataNascimentoLote(QStringList& sql, const QString& cdLote, const QString& cdFase, const QString& situacoes,
                                   const QString& situacoes2, bool incluiHospital, int ordem);
    void AbreDataNascimentoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QString& situacoes,
                                const QString& situacoes2, bool incluiHospital, int ordem);
    // Lots with dead animals still to be sold for salvage.
    void RetornaLotesAproveitamento(QStringList& sql, const QString& cdLote, const QString& cdFase, const QDate& limite,
                                    bool filtraData, bool incluiNegativos);
    // True when the lot's deaths never fall behind its salvage sales (refills EstoqueLote).
    bool VerificaEstoqueMortesAproveitamento(TvdQuery& query, const QString& cdLote, const QString& cdFase);
    // True when the lot's running stock in the phase (and room) never falls below zero and a
    // second phase has its phase transfer; then the lot's mean birth date and the phase's
    // dashboard counter are refreshed. False changes nothing.
    bool VerificaEstoqueLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QString& cdSala,
                             bool segundaFase);
    int RetornaSaldoDesmameLote(TvdQuery& query, const QString& cdLote);
    void RetornaEntradasMatrizesLote(TvdQuery& query, const QString& cdLote, bool agrupado);
    void RetornaLotesReposicaoInterna(QStringList& sql, const QString& cdFase, const QList<int>& situacoes,
                                      const QList<int>& situacoes2, bool incluiHospital);
    // The balance of the first phase with animals of the lot (and room); 0 without one.
    int RetornaSaldoFasesLote(TvdQuery& query, const QString& cdFase, const QString& cdLote, const QString& cdSala);
    // The lot's flSituacao on the current farm; empty when not found.
    QString RetornaSituacaoLote(TvdQuery& query, const QString& cdLote);
    // Codes as quoted texts ('2'), and texts joined by "," (no trailing comma).
    void RetornaFasesTexto(const QList<int>& fases, QStringList& textos) const;
    static void RetornaListaSeparadaVirgula(const QStringList& textos, QString& lista);
    // The farm's animals in a phase up to a date (none: every date); 0 without rows.
    int RetornaTotalAnimaisFase(TvdQuery& query, const QString& cdFase, const QDate& limite);

    // ---- lot, phase and sow stock blocks (mrSQLBlocosEstoque.cpp) ---------------------------
    // Empty EstoqueLote and refill it per movement date / per movement with event texts.
    void LimpaEstoqueLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QString& cdSala);
    void LimpaEstoqueLoteData(TvdQuery& query, const QString& cdLote, const QString& cdFase);
    void CalculaEstoqueLoteFase(TvdQuery& query, const QString& cdLote, const QString& cdFase);
    // Writes the lot's mean birth date, and the birth date of its exits, from EstoqueLote.
    void AtualizaNascimentoMedioLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, bool segundaData);
    // The query holds the caller's SELECT (ordem, cdFase, dtMovimentacao, qtOperacao,
    // qtEstoque ordered by phase, ordem, date); EstoqueLeitaoFase gets its running stock.
    void CalculaEstoqueFases(TvdQuery& query);
    // Expands MatrizSituacaoDia into one row per sow and day in EstoqueDiaADia.
    virtual void PreencheEstoqueDiaADia(TvdQuery& query, const QDate& inicio, const QDate& fim);
    // EstoqueLote gets the running balance of the lot's deaths against its salvage sales.
    void CalculaEstoqueMortesAproveitamento(TvdQuery& query, const QString& cdLote, const QString& cdFase);
    // "( SELECT MAX(codigo) FROM <EstoqueLote> [WHERE dtMovimentacao <= date] )".
    QString RetornaUltimoEstoqueLote(const QDate& data) const;

    // ---- sow cycles, sow lists, sow card summary, maternity map, vaccination ------------------
    // (mrSQLCiclosMatriz.cpp, mrSQLListasMatriz.cpp, mrSQLFichaMatriz.cpp,
    //  mrSQLMapaMaternidade.cpp, mrSQLVacinacao.cpp)
    // A comma list of text codes as callers write it ('A','D' or A,D or A','D), each code
    // quoted again by the quoting helper (mrCustomSQL.cpp).
    QString ListaTextosSQL(const QString& lista) const;
    // The summary tables the database keeps per sow, per farrowing and per covering.
    QString RetornaTabelaResumoMatriz() const { return QStringLiteral("ECONRESUMOMATRIZ"); }
    QString RetornaTabelaCoberturasMatriz() const { return QStringLiteral("ECONRESUMOMATRIZ"); }
    QString RetornaTabelaMortesPartos() const { return QStringLiteral("ECONMORTESPARTOS"); }
    QString RetornaTabelaDesmamesParciais() const { return QStringLiteral("ECONDESMAMESPARCIAIS"); }
    // Empty active sows with their last operation, days since it (gilts: since covering age)
    // and week, as a parenthesised subquery to alias after FROM.
    QString RetornaSubconsultaMatrizesVazias() const;
    // The name of the last operation of FLULTIMAOPERACAO ("Desconhecido" for an unknown code).
    QString RetornaExpressaoUltimaOperacao() const;
    // One sow cycle of every sow into vmrInfoCicloC<offset> (0 the latest cycle, 1 the one
    // before ...); modo 'C' cycles by covering, anything else by farrowing. The table is
    // emptied first; returns its physical name.
    QString PreencheCiclosMatriz(int deslocamento, QChar modo);
    // Per sow: coverings, returns to heat, farrowings, litters, weanings, the mean farrowing
    // interval (Media) and farrowings per sow per year (PFA). situacoes: "A" or "A','D".
    void RetornaResumoPartosMatriz(TvdQuery& query, const QString& cdMatriz, const QString& situacoes);
    // Gilts with their next expected heat; heats a comma list ("" all), ages in days (0 no bound).
    void RetornaCiosPrevistos(TvdQuery& query, const QString& cios, const QDate& inicio, const QDate& fim, int idadeMinima,
                              int idadeMaxima);
    // Moves the marked rows of LocalizacaoMatriz to the room (a code, empty for none) and
    // pen (as typed, empty for none), in the event table and in emrMatriz.
    void AtualizaLocalizacaoMatrizes(TvdQuery& query, const QString& tabela, const QString& chave, const QString& cdSala,
                                     const QString& nuBaia);
    // Sows to serve: empty ones (longest empty first), gestating ones, and with
    // flCoberturaLactacao 'S' lactating ones not yet covered in this lactation.
    void RetornaMatrizesParaCobertura(QStringList& sql);
    void AbreMatrizesParaCobertura(TvdQuery& query);
    void RetornaMatrizesVaziasCobertura() {}
    // Lactating sows to wean; days bound the lactation, ordem 1 oldest farrowing first, 2 newest.
    void RetornaMatrizesParaDesmame(QStringList& sql, const QString& diasMinimo, const QString& diasMaximo, int ordem);
    // Lactating sows that can take piglets, with the piglets still with them (Saldo); with
    // incluiVazias also the empty sows weaned or aborted last.
    void RetornaMatrizesMaeDeLeite(QStringList& sql, const QString& cdSala, const QString& diasMinimo,
                                   const QString& diasMaximo, int ordem, bool incluiVazias);
    void RetornaListaMatrizesLactantes(QStringList& sql, const QString& ciclo, const QString& idadeMinima,
                                       const QString& idadeMaxima, const QString& racas, const QString& cdEntidade,
                                       bool colunasExtras, int ordem, const QString& cdSala);
    // Appends the empty sows with cycles; completo: forecast after IDCio_R, else 21 days after
    // an abortion or skipped heat. Ordem 0 by identification, 1 by last operation, 2 by forecast.
    void RetornaListaMatrizesVazias(QStringList& sql, const QString& ciclo, const QString& diasMinimo,
                                    const QString& diasMaximo, const QString& racas, const QString& cdEntidade, bool completo,
                                    int ordem, const QString& cdSala);
    void AbreListaMatrizesVazias(TvdQuery& query, const QString& ciclo, const QString& diasMinimo, const QString& diasMaximo,
                                 const QString& racas, const QString& cdEntidade, int ordem, const QString& cdSala);
    // Empty active sows whose last operation is a weaning or an abortion.
    void RetornaMatrizesVaziasAptas(QStringList& sql);
    void AbreMatrizesVaziasAptas(TvdQuery& query);
    // First cycle of first-parity sows weaned between the dates.
    void RetornaDesempenhoPrimiparas(TvdQuery& query, const QString& cdRaca, const QDate& inicio, const QDate& fim);
    // Empties FichaMatrizResumo and fills one row per sow: matrizes is a list of sow codes
    // or a subquery on emrGrupoFichaMatriz. Reads CobRel as the sow card filled it.
    void PreencheFichaMatrizResumo(TvdQuery& query, const QString& matrizes);
    // Lactating sows with their litters (the maternity map); ages are days since the litter's
    // mean birth date, ordem 0-3.
    void RetornaMortesMaternidadeMatriz(QStringList& sql, const QString& cdSala, const QString& idadeMinima,
                                        const QString& idadeMaxima, int ordem);
    void AbreMortesMaternidade(TvdQuery& query, const QString& cdSala, const QString& idadeMinima, const QString& idadeMaxima,
                               int ordem);
    // Adds the lactating sows (of the room and pen, when given) unmarked to LocalizacaoMatriz.
    void PreencheLocalizacaoMatriz(TvdQuery& query, const QString& cdSala, const QString& nuBaia);
    // The farrowing duration: the stored column Duracao on Firebird.
    QString RetornaExpressaoDuracaoParto(bool comAlias = false) const;
    // Vaccination candidates into Vacinacao for the screen instance cdEmUso; with a launch,
    // its animals ticked (and added locked when no longer matching). marcar: 'S' or 'N'.
    void PreencheVacinacaoMatrizes(TvdQuery& query, const QString& situacoes, const QDate& entradaDe,
                                   const QDate& entradaAte, QChar estado, const QString& cdEmUso,
                                   const QString& cdLancamentoVacina, const QString& marcar);
    void PreencheVacinacaoReprodutores(TvdQuery& query, const QString& cdEmUso, const QString& cdLancamentoVacina);
    // The ticked animals of Vacinacao (tipo 'M' sows, else boars) become the launch's rows.
    void PreencheVacinacaoAnimais(TvdQuery& query, const QString& cdLancamentoVacina, const QString& cdEmUso, QChar tipo,
                                  const QString& tipoMaternidade, double quantidade);
    // The ticked piglets of LeitaoMult become the launch's piglet rows.
    void PreencheVacinacaoLeitoes(TvdQuery& query, const QString& cdLancamentoVacina, double quantidade,
                                  const QString& cdEmUso);
    // ==== weanings, deaths and occurrences, discards, weekly herd reports (mrSQLDesmame.cpp,
    // ==== mrSQLOcorrencias.cpp, mrSQLVendaDescarte.cpp, mrSQLRelatoriosSemana.cpp) ============
    // None of these begins, commits or rolls back a transaction: the entry form's save does.

    // ---- weanings (mrSQLDesmame.cpp) -----------------------------------------------------------
    // Registers a weaning: the weaning movement 'D' of the piglets into the lot (none when no
    // piglet is weaned), the emrDesmame row, the sow's state and place, the lot's situation and
    // the litter's vaccinations, then the sow's weaning report rows. Returns the movement's
    // code, or "NULL".
    QString GravaDesmame(TvdQuery& query, const TDesmame& desmame);
    // The sow ('I' insert, 'A' alter), the weaning lot and the litter's vaccinations after a
    // weaning. On alteration `proximoEvento` is the date of the sow's event that follows the
    // weaning (invalid when it is her last): then her row is left as that event set it.
    void AtualizaSituacaoMatrizDesmame(TvdQuery& query, const TDesmame& desmame, const QDate& proximoEvento, QChar modo);
    // The litter's maternity vaccinations ('L', 'A') between the farrowing and the covering's
    // final weaning go to the lot (an empty lot: none).
    void AtualizaVacinasDesmame(TvdQuery& query, const QString& cdMatriz, const QString& cdLote, const QString& cdCobertura);
    // True when the litter is weaned; the row (JahDesmamou, dtDesmame) stays open. The automatic
    // weaning of the latest farrowing of an active sow's current cycle does not count.
    bool VerificaDesmameParto(TvdQuery& query, const QString& cdParto);
    // The weaning list of the hub; true when not empty.
    bool RetornaDesmames(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                         const QString& cdFuncionario, const QString& cdLote);
    // Weaning counts; each leaves its query open on Quant. maesDeLeite picks nurse-sow
    // coverings ('S') or real ones ('N').
    int ContaDesmamesComuns(TvdQuery& query, const TFiltroDesmames& filtro, bool maesDeLeite);
    int ContaDesmamesMaesDeLeite(TvdQuery& query, const TFiltroDesmames& filtro);
    // parciaisDeDesmamadas: the partial weanings of litters finally weaned in the period (the
    // other filters then do not apply).
    int ContaDesmamesParciais(TvdQuery& query, const TFiltroDesmames& filtro, bool parciaisDeDesmamadas, bool somenteMaesDeLeite);
    int ContaDesmamesNulos(TvdQuery& query, const TFiltroDesmames& filtro, bool maesDeLeite);
    // Weaning rows of the sow card, with the four counts as constant columns.
    void RetornaFichaDesmames(TvdQuery& query, const TFiltroDesmames& filtro, const QString& cdEntidade,
                              const QString& cdCruzamento, const QString& ordem, bool parciaisDeDesmamadas,
                              bool somenteMaesDeLeite, const QString& cdGrupoCobertura);

    // ---- discard and reproductive losses (mrSQLVendaDescarte.cpp) -------------------------------
    // The discard occurrence of a sow or boar and its exit. A gestating sow with a covering
    // discarded for a loss cause gets the automatic loss the discard points to; altering the
    // discard moves, replaces or undoes that loss. The sale rows of the animal get the cause.
    void GravaVendaDescarte(TvdQuery& query, const TDescarte& descarte);
    // Insert ('I', the sow becomes empty) or alter ('A') an occurrence of a sow.
    void InsereOcorrenciaMatriz(TvdQuery& query, const TOcorrenciaMatriz& ocorrencia);
    // The loss occurrence of a discard cause (none for other causes) on the covering; returns
    // its code, or "NULL".
    QString GravaPerdaReprodutivaAutomatica(TvdQuery& query, const QString& cdCobertura, const QString& cdCausa,
                                            const QString& cdMatriz, const QString& cdEmpresa, const QDate& data);
    // Removes the loss and the links to it; the sow is gestating again. An empty code does nothing.
    void DesfazPerdaReprodutiva(TvdQuery& query, const QString& cdOcorrencia, const QString& cdMatriz);

    // ---- a sow's last covering and covering attempts (mrSQLUltimaCobertura.cpp) -----------------
    // Opens the sow's latest own covering (Codigo, Data) up to the limit (invalid: none); ties go
    // to the higher cycle, then the higher code. True when found.
    bool RetornaUltimaCoberturaMatriz(TvdQuery& query, const QString& cdMatriz, const QDate& limite);
    // "( SELECT cdMatriz, Ciclo, Tentativas, Codigo ... )": the own coverings of each sow and
    // cycle up to the limit (invalid: none) and the last of them.
    QString RetornaTentativasCobertura(const QDate& limite) const;

    // ---- deaths, heats, additional information and their lists (mrSQLOcorrencias.cpp) ----------
    // The death occurrence of a sow or boar: a gestating sow's death belongs to her last
    // covering (unless she was discarded, whose exit date then stays); a new death adds "@n"
    // to the identification, freeing it; the cause goes to the animal's sale rows of kind 'A';
    // a usable death is sold as a settled financial entry kept in step on alteration.
    void GravaMorteMatrizReprodutor(TvdQuery& query, const TMorteAnimal& morte);
    // The carcass sale of the death (account 4 sow, 5 boar) and the animal's exit weight.
    void GravaVendaCarcaca(TvdQuery& query, const TMorteAnimal& morte);
    // 1 + the highest n among the identifications ID1 + "@" + n of the table.
    int ContaIdentificacao(TvdQuery& query, const QString& tabela, const QString& id1);
    // A gilt's heat, numbered on insert after her earlier ones; an alteration keeps the number.
    void GravaCioMarra(TvdQuery& query, QChar modo, const QString& cdOcorrencia, const QString& cdEmpresa, const QString& cdMatriz,
                       const QDate& data, const QString& flPalm);
    // tipo 'F' sow, 'M' boar, 'L' lot; an alteration changes the date and the text only.
    void GravaInformacaoAdicional(TvdQuery& query, QChar modo, const QDate& data, const QString& cdInfoAdicional, QChar tipo,
                                  const QString& codigo, const QString& informacao, const QString& fase);
    // tipoOuFase 0 sows and boars, 1 sows, 2 boars; a phase above 2 or -1: lots.
    void RetornaInformacoesAdicionais(TvdQuery& query, int tipoOuFase, const QDate& dtInicial, const QDate& dtFinal,
                                      const QString& matrizes, const QString& cdReprodutor, const QString& cdLote);
    // Occurrences of the farm's sows and boars; true when not empty.
    bool SelectOcorrencia(TvdQuery& query, const QString& cdOcorrencia, const QString& tipos, const QString& flAnimal,
                          const QString& cdMatriz, const QString& cdReprodutor, const QDate& dtInicial, const QDate& dtFinal);
    void RetornaVendas(TvdQuery& query, const QString& cdVenda, const QString& cdMatriz, const QString& cdReprodutor,
                       const QString& cdEntidade, const QString& cdNota, const QString& tiposVenda, const QDate& dtInicial,
                       const QDate& dtFinal);
    void RetornaReprodutores(QStringList& sql, const TFiltroReprodutores& filtro);
    // tiposAnimal: cause flag columns separated by ";"; perdaReprodutiva 'N' leaves out the
    // reproductive-loss causes. A given cause lists that cause alone.
    void RetornaCausasTipoOcorrencia(QStringList& sql, const QString& cdTipoOcorrencia, const QString& tiposAnimal,
                                     QChar perdaReprodutiva, bool somenteAtivas, const QString& cdCausa);
    // The latest end of a withdrawal period after the date (tipo 'M' sow, else boar); invalid when none.
    QDate RetornaCarenciaAnimal(TvdQuery& query, const QString& cdFase, const QDate& data, QChar tipo, const QString& cdMatriz,
                                const QString& cdReprodutor);
    // " ( SELECT cdCobertura, Macho1..Macho4, Machos ... ) ": the boars of each covering's
    // services, joined by "-" in Machos; the sows' coverings only when a list is given.
    QString RetornaReprodutoresCobertura(const QString& matrizes) const;
    // ---- vaccine and medicine rows of every farm (mrSQLItensGranjas.cpp) ---------------------
    // A zero opening-stock launch ('S', 1 January 1900) of the new vaccine for every farm above
    // 0 other than the current one.
    void InsereEstoqueInicialVacinaGranjas(TvdQuery& query, const QString& cdVacina);
    // A zero minimum-stock row of the new item for every farm above 0 other than the current one.
    void CopiaEstoqueMinimoEmpresas(TvdQuery& query, const QString& cdItem, const QString& campoChave,
                                    const QString& tabela);
    // Opens the vaccine's launches other than opening stock, of any farm; true when any.
    bool RetornaLancamentosVacinaUso(TvdQuery& query, const QString& cdVacina);

    // ---- herd reports by week (mrSQLRelatoriosSemana.cpp) ---------------------------------------
    // Sows that entered the herd, with the covering attempts of the current cycle ("3/2").
    void RetornaRelEntradaMatrizes(TvdQuery& query, const TFiltroEntradaMatrizes& filtro);
    // Appends the occurrence report's SELECT. Without an animal kind the caller's `aviso` shows
    // "O campo flAnimal é obrigatório" and the statement goes on without that condition.
    void RetornaOcorrenciasRelatorio(QStringList& sql, const TFiltroRelatorioOcorrencias& filtro, const TAvisoRelatorio& aviso = {});
    // Refills SemanaMediaPartos with each group's mean covering and farrowing dates (the real
    // farrowings once there are any, else the coverings plus the gestation goal), then opens
    // the coverings of the period by group. agrupamento 0 production week, 2 week group (from
    // the work table Datas the caller filled), anything else mating group.
    void RetornaCoberturasAgrupadas(TvdQuery& query, bool somenteGestacoesAtuais, const QDate& dtInicial, const QDate& dtFinal,
                                    const QString& racasMatriz, const QString& racasReprodutor, const QString& cdGrupoCobertura,
                                    int agrupamento);

    // ---- finance queries and the account rows of every farm (mrSQLFinanceiro.cpp) -------------
    // The farm's entries with account, entity and note (values unsigned, debts in kg apart).
    // tipo "E"/"S"/empty; vencido "S" due before today, another non-empty text due today or
    // later; detalharNota with an account also lists the notes that have a line of it.
    void SelectMovFinanceiraNota(TvdQuery& query, const QString& conta, const QDate& inicio, const QDate& fim,
                                 const QString& nota, const QString& entidade, const QString& tipo,
                                 const QString& situacao, const QString& vencido, bool detalharNota);
    // The income/expense report: the situation against the start-up date of the context,
    // debts in kg valued at precoKg. No situation chosen lists all; ordem 0-3, else unordered.
    void SelectRelMovFinanceira(TvdQuery& query, const QString& conta, const QDate& inicio, const QDate& fim,
                                const QString& entidade, const QString& tipo, bool abertasVencidas,
                                bool abertasAVencer, bool quitadas, bool detalharNota, double precoKg, int ordem);
    // The account tree: income and expense headers, each group, then its accounts (level in
    // Identacao: 1 header, 2 group, 3 account).
    void RetornaContasFinanceiras(TvdQuery& query);
    // Accounts with group and kind, by kind, group and the given column (nmConta or nuConta).
    void RetornaContasReceitaDespesa(TvdQuery& query, const QString& ordem);
    // The account lines of notes (accounts above 13), with the lot and its entity.
    void RetornaContasNota(TvdQuery& query, const QString& tipoNota, const QString& nota, const QDate& inicio,
                           const QDate& fim);
    // The settled money of one account in a period: direct entries, note entries split over
    // the note's account lines, and material consumption booked to it.
    void RetornaMovimentosContaPeriodo(TvdQuery& query, const QString& conta, const QDate& inicio, const QDate& fim);
    // A zero apportionment row of the new account for every farm but the current one (farm 0 too).
    void InsereRateioContaGranjas(TvdQuery& query, const QString& cdConta);
    // ==== vaccine and material stock, average cost, movement listings and lookups ==============
    // ==== (mrSQLEstoqueCusto.cpp, mrSQLLancamentosEstoque.cpp, mrSQLConsultasEstoque.cpp) ======
    // Rebuilds EstoqueCustoVacina (one row per vaccine and day: net movement and stock in
    // purchase units, purchases, weighted average cost) and writes each day's closing cost
    // into vlCustoAtual of that day's launches. An empty code rebuilds every vaccine. Inside a
    // caller's transaction a failure undoes only the rebuild's own statements; otherwise it
    // runs in a transaction of its own. A failed begin or commit raises.
    void RecalculaCustoVacina(TvdQuery& query, const QString& cdVacina);
    // The walk into EstoqueCustoVacina, and the copy of each day's cost onto the launches.
    void InsereAuxEstoqueCustoVacina(TvdQuery& query, const QString& cdVacina);
    void AcumulaAuxEstoqueCustoVacina(TvdQuery& /*query*/) {}  // the walk already accumulates
    void AtualizaCustoLancamentoVacina(TvdQuery& query);
    // The same for materials (EstoqueCustoMaterial; exact decimals in the walk).
    void CalculaEstoqueCustoMaterial(TvdQuery& query, const QString& cdMaterial);
    void CalculaEstoqueMaterialDia(TvdQuery& query, const QString& cdMaterial);
    void PreparaEstoqueCustoMaterial() {}
    void GravaCustoMaterial(TvdQuery& query);
    // "(SELECT MAX(dtLancamento) AS dtEstoque, cdVacina ... GROUP BY cdVacina)": each item's
    // last day in the work table up to the date (invalid: no bound).
    QString RetornaUltimoEstoqueVacina(const QDate& data) const;
    QString RetornaUltimoEstoqueMaterial(const QDate& data) const;
    // Stock and cost of each item on its last day with launches up to the date, as the last
    // rebuild left them; an item without launches up to then is not listed. Kind 'V' or 'M'
    // (empty: both), code empty for all; ordem an ORDER BY list.
    void RetornaEstoqueVacinaData(QStringList& sql, const QString& cdVacina, const QDate& data, const QString& tipo,
                                  const QString& ordem, bool somenteAtivos) const;
    void AbreEstoqueVacinaData(TvdQuery& query, const QString& cdVacina, const QDate& data, const QString& tipo,
                               const QString& ordem, bool somenteAtivos);
    void RetornaEstoqueMaterialData(QStringList& sql, const QString& cdMaterial, const QDate& data, const QString& ordem,
                                    bool somenteAtivos) const;
    void AbreEstoqueMaterialData(TvdQuery& query, const QString& cdMaterial, const QDate& data, const QString& ordem,
                                 bool somenteAtivos);
    // The stock report block of every item: opening stock at the end of the day before the
    // first date, the period's entries and exits, closing stock at the last date.
    void RetornaEstoqueVacinas(QStringList& sql, int ordemRelatorio, const QDate& inicio, const QDate& fim, bool somenteAtivos) const;
    void RetornaEstoqueMateriais(QStringList& sql, int ordemRelatorio, const QDate& inicio, const QDate& fim, bool somenteAtivos) const;
    void AbreEstoqueVacinas(TvdQuery& query, int ordemRelatorio, const QDate& inicio, const QDate& fim, bool somenteAtivos);
    void AbreEstoqueMateriais(TvdQuery& query, int ordemRelatorio, const QDate& inicio, const QDate& fim, bool somenteAtivos);
    // Launch listings. Codes filter when above 0 (the launch code when not 0); invalid dates
    // bound nothing; tipoLancamento "A" is both adjustment types. A sale ("V") to a farm of
    // this database shows the buying farm's lot and phase.
    void SelectLancamentoVacina(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                const QString& cdVacina, const QString& cdEntidade, const QString& tipoLancamento, bool incluiInativos);
    void RetornaMovimentosVacina(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                 const QString& cdVacina, const QString& cdEntidade, const QString& cdLote,
                                 const QString& tipoLancamento, bool incluiInativos);
    void RetornaMovimentosMaterial(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                   const QString& cdMaterial, const QString& cdEntidade, const QString& cdLote,
                                   const QString& tipoLancamento, bool incluiInativos);
    // Movement report rows. ordem "V", "E", "T" or "X" ("M", "E" or "X" for materials); any
    // other raises before a line is written. tipoParceiro 'E' entities, 'S' farms, 'T' all.
    void SelectRelMovVacina(QStringList& sql, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                            const QString& tipoVacina, const QString& cdVacina, const QString& cdEntidade, const QString& cdGranja,
                            const QString& cdLote, const QString& tipoParceiro, const QString& ordem, bool somenteAtivos) const;
    void AbreRelMovVacina(TvdQuery& query, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                          const QString& tipoVacina, const QString& cdVacina, const QString& cdEntidade, const QString& cdGranja,
                          const QString& cdLote, const QString& tipoParceiro, const QString& ordem, bool somenteAtivos);
    void SelectRelMovMaterial(QStringList& sql, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                              const QString& cdMaterial, const QString& cdEntidade, const QString& cdGranja,
                              const QString& tipoParceiro, const QString& ordem, bool somenteAtivos) const;
    void AbreRelMovMaterial(TvdQuery& query, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                            const QString& cdMaterial, const QString& cdEntidade, const QString& cdGranja,
                            const QString& tipoParceiro, const QString& ordem, bool somenteAtivos);
    // Vaccinations per phase and lot, and per vaccinated animal, with the withdrawal text
    // ("30 dias - 31/03/26", or the running-day number off the Gregorian calendar). Ordem 0-5.
    void RetornaLancamentosVacina(TvdQuery& query, const QString& cdFase, const QDate& inicio, const QDate& fim, const QString& cdLote,
                                  const QString& cdVacina, const QString& tipoLancamento, int ordem);
    void RetornaLancamentosVacinaAnimais(TvdQuery& query, const QString& cdFase, const QDate& inicio, const QDate& fim,
                                         const QString& cdLote, const QString& cdVacina, const QString& tipoLancamento, int ordem);
    // Vaccines and medicines (tipo 'V', 'M' or "A" both) with their phases text; farm "0"
    // leaves out the unit, stock and phase columns. The two middle texts are not read.
    void RetornaVacinas(QStringList& sql, const QString& tipo, const QString& naoUsado1, const QString& naoUsado2,
                        const QString& ordem, bool somenteFasesCreche, bool somenteAtivas) const;
    // The suggested sale price: the stock cost (or, with the farm's cost basis "C", the last
    // purchase price) plus the farm's mark-up for the kind ("Vacina", "Material"; the other
    // kinds have no price). True when a price above 0 was found.
    bool RetornaPercentualVenda(TvdQuery& query, const QString& tipoProduto, const QString& cdItem,
                                const QString& tipoLancamentoRacao, const QDate& data, double& preco, double& estoque);
    // Rebuild the item's stock and read its cost and stock at the date (invalid: the last);
    // without rows they keep the values they had.
    void RetornaEstoqueCustoVacina(TvdQuery& query, const QString& cdVacina, const QString& tipoCalculo, const QDate& data,
                                   double& custo, double& estoque);
    void RetornaEstoqueCustoMaterial(TvdQuery& query, const QString& cdMaterial, const QString& tipoCalculo, const QDate& data,
                                     double& custo, double& estoque);
    // The latest end of a withdrawal period of the lot's vaccines after the date; invalid when none.
    QDate RetornaCarenciaLote(TvdQuery& query, const QString& cdFase, const QDate& data, const QString& cdLote);
    // Opens the consumptions made from a purchase of the lot (optional) whose situation is in
    // the list (optional); true when any.
    bool RetornaConsumoVacinaLote(TvdQuery& query, const QString& cdLote, const QString& situacoes);
    bool RetornaConsumoMaterialLote(TvdQuery& query, const QString& cdLote, const QString& situacoes);
    // Opens the material's launches other than opening stock, of any farm; true when any.
    bool RetornaLancamentosMaterialUso(TvdQuery& query, const QString& cdMaterial);
    // ---- registration lookups, period expressions, registration lists (mrSQLCadastros.cpp,
    // ---- mrSQLListasCadastro.cpp, mrSQLFichaMovimentosLote.cpp) -------------------------------
    // The sow selection list's filters; empty texts and invalid dates filter nothing. Estados "0":
    // gilts (no cycle), which also needs `marras`; without it only sows with cycles are listed.
    struct TFiltroMatrizesSelecao {
        QString cdMatriz;
        QDate entradaDe, entradaAte;
        QString cdRaca, cdEntidade;
        QString situacoes, estados;  // lists of quoted letters ("'A','D'") or bare letters ("A,D")
        QString ciclo, ordem;
        bool marras = false;
        QString preDescarte;          // 'S'/'N'; blank: any
        bool excluiVendidas = false;  // leaves out every sow with a sale row
    };
    // "SELECT * FROM emrRaca", the active ones only when asked, in the order given (checked).
    void RetornaRacas(QStringList& sql, const QString& ordem = {}, bool somenteAtivas = false);
    // Entities with their municipality and UF: entity 0 left out unless asked, only the lots'
    // partners, only active ones; by situation and name.
    void RetornaEntidades(QStringList& sql, bool incluiEntidadeZero, bool somenteDeLotes, bool somenteAtivas);
    void AbreEntidades(TvdQuery& query, bool incluiEntidadeZero, bool somenteDeLotes, bool somenteAtivas);
    // The farm's work-schedule tasks (Tarefa: the task with its ration or vaccine); "99" or an
    // empty list: every phase.
    void RetornaTarefasPlanilha(TvdQuery& query, const QString& fases = {});
    // The farm's rooms with their phase names; a room without phase is listed whatever phases are asked.
    void RetornaSalasFase(QStringList& sql, const QString& fases = {});
    void AbreSalasFase(TvdQuery& query, const QString& fases = {});
    void RetornaFases(QStringList& sql, const QString& fases = {});
    void AbreFases(TvdQuery& query, const QString& fases = {});
    // Farrowing types by code; the legend "1: Normal  -  2: ...".
    void RetornaTiposParto(TvdQuery& query, QString& legenda);
    // "code: name" of the first two fields of every row, joined by "  -  "; the query is left
    // on its first row.
    static QString RetornaLegendaCodigos(TvdQuery& query);
    // The current farm's accounts that bear a share of the phase; true when any.
    bool RetornaRateioContasGranja(TvdQuery& query, int cdFase);
    // The goal rows of the goals report (nmColuna, Grupo, Unidade, OrdemGrupo, OrdemIndice, Indice).
    void RetornaMetasRelatorio(TvdQuery& query, bool reproducao, bool maternidade, bool preCreche, bool creche,
                               bool recria, bool terminacao);
    // Quant: the sows of the current farm's sow-card group.
    void ContaMatrizesGrupoFicha(TvdQuery& query);
    // Coverings whose column (one of emrCobertura's own) holds the value.
    int ContaCoberturasValor(TvdQuery& query, const QString& coluna, const QString& valor);
    bool CoberturaUsaValor(TvdQuery& query, const QString& coluna, const QString& valor);
    // Stores edited validation limits of the parameters listed.
    void AtualizaLimitesValidacao(TvdQuery& query, const QString& codigos, double minimo, double maximo);
    // The period column of a report over the date work table: 99 group (with its start date when
    // asked), 12 month, 1 year, 53 week, else the period of the year.
    QString RetornaExpressaoPeriodoDatas(const QString& coluna, int tipoPeriodo, bool comInicioGrupo = false) const;
    // Openers of the sow selection, material, vaccine, boar, wet-nurse and lot movement lists.
    void AbreMatrizesSelecao(TvdQuery& query, const TFiltroMatrizesSelecao& filtro);
    void AbreMateriais(TvdQuery& query, const QString& campo, const QString& valor, const QString& ordem, bool somenteAtivos);
    void AbreReprodutores(TvdQuery& query, const TFiltroReprodutores& filtro);
    void AbreMovimentosMaternidade(TvdQuery& query, const QString& cdDoadora, const QDate& inicio, const QDate& fim,
                                   const QString& cdReceptora, const QString& ordem, bool identificacaoCompleta);
    void AbreMovimentosLote(TvdQuery& query, const QDate& de, const QDate& ate, const QString& tipos, const QString& fase,
                            const QString& lote, const QString& lote2, const QString& matriz, const QString& nota,
                            const QString& entidade, const QString& tiposVenda, int ordem);
    // The balance of every lot per phase, over all farms and dates, as a subquery.
    static QString RetornaSaldoFaseLote();
    // The movements of one lot (kinds as the farm's lot card shows them for the phase), one row
    // per movement or, grouped, per day, kind and counterpart, with the quantity-weighted age.
    void RetornaDesempenhoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, bool agrupado,
                               const QDate& inicio, const QDate& fim);
    void RetornaMatrizesSelecao(QStringList& sql, const TFiltroMatrizesSelecao& filtro);
    // Materials with, when one farm is chosen, the farm's cost, stock, minimum and phases.
    void RetornaMateriais(QStringList& sql, const QString& campo, const QString& valor, const QString& ordem,
                          bool faseCreche, bool somenteAtivos);
    // Causes with the animal kinds and occurrence types they apply to; farms without sows never
    // see the reproductive-loss causes.
    void RetornaCausasAnimais(TvdQuery& query, const QString& cdTipoOcorrencia, bool comTiposOcorrencia,
                              const QString& ordem);
    void RetornaFuncionarios(TvdQuery& query, const QString& ordem = {});
    void RetornaInstalacoes(TvdQuery& query, const QString& ordem = {});
    // Lots of the farm (code above 0, or the lot asked) with partner and situation text.
    void RetornaLotesFarmacia(TvdQuery& query, const QString& cdLote = {});
    // Lots with phase, entries, mean entry age and weight, and balance.
    void RetornaLotesFormulario(TvdQuery& query, const QString& cdLote = {});
    void RetornaLotesFiltro(TvdQuery& query, const QString& ordem, const QString& situacoes = {});
    // The farm's own commitments for the agenda screen.
    void RetornaAgendaGranja(TvdQuery& query);
    // Commitments due on the day: on the date, the weekday or the day of the month (a day the
    // month lacks falls on its last day).
    void RetornaCompromissosAgenda(TvdQuery& query, const QDate& data);
    // One row per commitment and day of the period, by the same rules.
    void RetornaRelCompromissosAgenda(TvdQuery& query, const QDate& fim, const QDate& inicio);
    // ==== sow event rows, per-day sow stock, herd composition and sow evaluation =============
    // ==== (mrSQLEventosMatriz.cpp, mrSQLComposicaoLotes.cpp, mrSQLAvaliacaoMatrizes.cpp) ====
    // Filter fragments of the sow event builders, built from checked codes: the sow filter on
    // alias M (breeds, suppliers), the cycle filter with "%" standing for the builder's alias,
    // the cycle filter of the sale rows, and the room filter (also with "%").
    struct TFiltrosEventosMatriz {
        QString matriz, ciclo, cicloVenda, sala;
    };
    static TFiltrosEventosMatriz FiltrosEventosMatriz(const QString& ciclo, const QString& racas, const QString& entidades,
                                                      const QString& sala);
    // " INSERT INTO <table>(cdMatriz, Ciclo, Data, Flag, ...)": the head every event builder writes after.
    static QString CabecalhoEventosMatriz(const QString& tabela);
    // The six event builders: each appends one kind of sow event dated between the dates
    // (an invalid date bounds nothing) to the table of the head. detalhado: one row per event;
    // else only the latest event of the kind per sow (and priority). The covering and
    // farrowing builders refill CobRel and PartoRel on the way.
    void PreencheDadosMatrizEntradas(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz, const QDate& de,
                                     const QDate& ate);
    void PreencheDadosMatrizOcorrencias(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                        const QString& filtroCiclo, const QDate& de, const QDate& ate, bool detalhado);
    // The detailed rows always bound both dates: a missing one selects nothing.
    void PreencheDadosMatrizCoberturas(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                       const QString& filtroCiclo, const QDate& de, const QDate& ate, bool detalhado);
    void PreencheDadosMatrizPartos(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz, const QString& filtroCiclo,
                                   const QString& filtroSala, const QDate& de, const QDate& ate, bool detalhado);
    void PreencheDadosMatrizDesmames(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                     const QString& filtroCiclo, const QDate& de, const QDate& ate, bool detalhado);
    // Sales; the cycle filter is the sale rows' own (TFiltrosEventosMatriz::cicloVenda).
    void PreencheDadosMatrizOutros(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz, const QString& filtroCiclo,
                                   const QDate& de, const QDate& ate);
    // Every sow event of the period into the table (a physical work-table name).
    void PreencheDadosMatrizFiltro(TvdQuery& query, const QString& tabela, const QString& ciclo, const QString& racas,
                                   const QString& entidades, const QString& sala, const QDate& de, const QDate& ate);
    // The latest sow events of each kind up to the date into the table.
    void PreencheEventosMatrizesFiltro(TvdQuery& query, const QString& tabela, const QDate& data, const QString& ciclo,
                                       const QString& racas, const QString& entidades, const QString& sala);
    // The sow herd as it stood at the end of the date: xEstoqueMatriz2, xEstoqueMatriz (a sow's
    // lowest cdContador is her latest event) and, for a date before today, one row per sow in
    // Estoque.
    void GeraEstoqueMatrizesFiltro(TvdQuery& query, const QString& ciclo, const QDate& data, const QString& racas,
                                   const QString& entidades, const QString& sala);
    // Every row of Datas (the days of the period are added first, PreparaDatas) gets, for the
    // current farm, the stock at the end of its day: SaldoMatrizes and Valor the sows, SaldoMarras
    // the gilts not yet covered, SaldoGestantes, SaldoLactantes, SaldoVazias by state.
    void PreencheEstoqueMatrizDia(TvdQuery& query, const QString& ciclo, const QDate& dtInicial, const QDate& dtFinal,
                                  const QString& racas, const QString& entidades, const QString& sala);
    // Lots (comma list, optional) with their history rows in the phases (optional).
    void RetornaHistoricoLotes(TvdQuery& query, const QString& lotes, const QString& fases);
    // Maternity stock adjustments: direcao "E" entries, "S" exits, else both; ordem 1 newest
    // first, 2 oldest first.
    void RetornaAjustesEstoqueMaternidade(TvdQuery& query, const QString& direcao, const QDate& de, const QDate& ate, int ordem);
    // The date of the first maternity stock adjustment on or after the date, leaving out the
    // movement being edited (optional); invalid when there is none.
    QDate RetornaAjusteEstoquePosterior(TvdQuery& query, const QString& cdMovAnimais, const QDate& data);
    // Opens the stock by phase (cdFase, Fase, AnimaisLote, AnimaisHospital, TotalAnimais, perc)
    // of the farm's enabled phases and the declassified piglets, with the single hospital as
    // phase 9 when no phase is given, up to the date (invalid: every date); returns the sum of
    // AnimaisLote and AnimaisHospital.
    int RetornaComposicaoLotes(TvdQuery& query, const QString& cdFase, const QDate& data);
    // " ( SELECT cdMatriz, TotalDNP, SomaDiasDNP ... ) ": each sow's farrowed cycles and
    // non-productive days over her life (wet-nurse coverings left out; no farm or date filter).
    static QString RetornaSomaDNP();
    // The sow evaluation report: one row per active sow with her lifetime figures, the
    // figures of her last three cycles and their means, PFA, VFA and DFA.
    struct TFiltroAvaliacaoMatrizes {
        QString matrizes, estado, racas, salas;  // comma lists; estado 'G', 'L' or 'V' (empty: all)
        QString limiteInferior, limiteSuperior;  // days since the last operation with a state, else cycles
        QChar modoCiclos = QLatin1Char('P');     // 'P' by farrowing, 'C' by covering
        bool descendente = false;
        bool exigeTerceiroCiclo = false;
        bool somenteSemMaeDeLeite = false;
        int limiteLinhas = 0;       // 0: all
        int matrizesAvaliadas = 0;  // printed in the totals columns
        int ordem = 0;              // 0 born alive, 1 weaned, 2 VFA, 3 DFA, 4 card order, 5 parents
        QString nomePai, nomeMae;   // first names, order 5 only
    };
    void RetornaAvaliacaoMatrizes(TvdQuery& query, const TFiltroAvaliacaoMatrizes& filtro);
    // ---- lists of the herd management screen (mrSQLListasLocalizacao.cpp, mrSQLConsumoRacao.cpp) ----
    // The farm's empty and gestating sows with room and pen and the date of the last operation
    // or covering: gestating ones first, then the most recent; one sow when a code is given.
    void RetornaMatrizesLocalizacao(TvdQuery& query, const QString& cdMatriz);
    // The feed consumption launches ('U') of the phases and lots (comma lists, empty: all) in the
    // period; with historicoLote, of lots that left the phase, the period bounding their exit.
    // Ordem 0 by date, 1 by lot, 2 by ration, 3 newest first; a situation 'A' or 'I' filters
    // the ration. With custo, vlCustoTotal and vlCusto by the feed mill's cost method at the
    // launch date. Opens the query.
    void RetornaConsumoRacao(TvdQuery& query, const QString& fases, const QDate& dtInicial, const QDate& dtFinal,
                             const QString& cdRacao, const QString& lotes, const QString& tipoMaternidade, bool historicoLote,
                             int ordem, const QString& situacao, bool custo = false);
    // ==== farms as a whole: new-farm set-up, removal, farm lists and access, import and date
    // ==== work tables, occurrence graph, upkeep (mrSQLNovaGranja.cpp, mrSQLExclusaoGranja.cpp,
    // ==== mrSQLGranjas.cpp, mrSQLDatasImportacao.cpp, mrSQLGraficoOcorrencias.cpp, mrSQLManutencao.cpp)
    // Keys of inserted rows come from the tables' generators, first brought up to the highest
    // key of the table, so two farms (or two users) never get the same key.

    // ---- new-farm set-up and farm removal (mrSQLNovaGranja.cpp) -------------------------------
    // Brings SEQ_<table> up to the table's highest key (never backwards).
    void AlcancaMaiorChave(TvdQuery& query, const QString& tabela, const QString& campo);
    // Copies of farm 0's settings rows to the new farm.
    void CopiaCamposFormularioGranja(TvdQuery& query, const QString& cdEmpresa);
    void CopiaTabelaCrescimentoGranja(TvdQuery& query, const QString& cdEmpresa);
    void CopiaTabelaCrescimentoDiaGranja(TvdQuery& query, const QString& cdEmpresa);
    void CopiaPlanilhaTrabalhoGranja(TvdQuery& query, const QString& cdEmpresa);
    void CopiaConfigRelatoriosGranja(TvdQuery& query, const QString& cdEmpresa);
    // One zero opening-stock launch of the farm for every vaccine (material).
    void InsereLancamentoInicialVacina(TvdQuery& query, const QString& cdEmpresa);
    void InsereLancamentoInicialMaterial(TvdQuery& query, const QString& cdEmpresa);
    // A zero share row of the farm for every account, then its default shares.
    void InsereRateioGranja(TvdQuery& query, const QString& cdEmpresa);
    // The farm's default row (cdConta -1): its enabled phases share 100.
    void InsereRateioPadraoFases(TvdQuery& query, const QString& cdEmpresa);
    // A zero opening-stock launch of the new material for every farm above 0 but the current.
    void InsereEstoqueInicialMaterialGranjas(TvdQuery& query, const QString& cdMaterial);
    // A new open lot of the current farm; answers its code.
    int InsereLote(TvdQuery& query, const QString& nmLote);
    // Rows that hang on the farm only through a parent table, children first.
    void ExcluiFuncionariosGranja(TvdQuery& query, const QString& cdEmpresa);
    void ExcluiMovimentosAnimaisGranja(TvdQuery& query, const QString& cdEmpresa);
    void ExcluiAcessosGranja(TvdQuery& query, const QString& cdEmpresa);
    void ExcluiLancamentosVacinaGranja(TvdQuery& query, const QString& cdEmpresa);
    void ExcluiNotasGranja(TvdQuery& query, const QString& cdEmpresa);

    // ---- farm exclusion and farm access items (mrSQLExclusaoGranja.cpp) -----------------------
    // Removes every row of the farm and the farm itself, in one transaction (the caller's, when
    // it holds one), in which the triggers stand aside (AfastaGatilhosTransacao, core/db/GatilhosBanco.h):
    // no trigger is switched off for anyone else. A cancel through `progresso` undoes the deletes.
    // Raises on failure, naming the table the sweep had reached.
    void ExcluiDadosGranja(TvdQuery& query, const TProgressoDados& progresso, int posicaoInicial, const QString& cdEmpresa);
    // The farm's access item (2000 + farm) granted to the active users of the system, then
    // ExcluiAcessoGranja.
    void InsereAcessoGranjas(TvdQuery& query, const QString& cdEmpresa);
    // The farm's maternity item (3000 + farm) re-created, denied to the active users, only when
    // the farm has the maternity phase.
    void ExcluiAcessoGranja(TvdQuery& query, const QString& cdEmpresa);

    // ---- farm lists, user farms and export records (mrSQLGranjas.cpp) -------------------------
    // Opens the user's permitted access row of the farm; true when found.
    bool RetornaGranjasUsuario(TvdQuery& query, const QString& cdUsuario, const QString& cdEmpresa, const QString& cdSistema);
    // The farms above 0; farm 0 when asked and visible; the current farm unless left out.
    void RetornaGranjas(QStringList& sql, bool incluiGranja0, bool incluiAtual);
    void AbreGranjas(TvdQuery& query, bool incluiGranja0, bool incluiAtual);
    // The other farms (not 0, not the current) that work any of the chosen phases, by name.
    void RetornaGranjasFases(QStringList& sql, bool reproducao, bool maternidade, bool preCreche, bool creche, bool recria,
                             bool terminacao);
    // One row: flRep .. flTer, 'S' when any farm above 0 works the phase.
    void RetornaFasesTodasGranjas(TvdQuery& query);
    // "(-13,-7,-1)": the single hospital lot of every farm above 0, the highest farm first.
    QString RetornaLotesHospitalGranjas(TvdQuery& query);
    QString RetornaSPSGranja(TvdQuery& query, const QString& cdEmpresa);
    QString RetornaJuncaoEmpresa(const QString& expressao) const;
    QString RetornaNumeroSerie(TvdQuery& query);
    // The current farm's export record of the month; a blank type is none.
    void InsereExportacao(TvdQuery& query, int mes, int ano, const QString& tipo, bool naoRealizada);
    // The latest export of any farm; invalid when none.
    QDate RetornaUltimaExportacao(TvdQuery& query);
    // Opens the records from the month and year on (0: not given); true when any.
    bool RetornaExportacoes(TvdQuery& query, int mes, int ano);
    // The smallest sending interval in days of the available integrations; -1 when none above 0.
    int RetornaFrequenciaIntegracao(TvdQuery& query, bool internet);

    // ---- import tables and date work tables (mrSQLDatasImportacao.cpp) -----------------------
    // Declares the import work table (Campo1 .. Campo30, text of 100) and re-creates it empty.
    void CriaTabelaImportacao(const QString& nomeLogico);
    // Adds cdAux to the work table, numbered on insert (committed before use).
    void AdicionaCampoAuxiliar(TvdQuery& query, const QString& nomeLogico);
    // Merges the imported rations (physical import table) into efabRacao and the settings of
    // every farm above 0, and gives every active mill ration without one an empty composition.
    void ImportaTiposRacao(TvdQuery& query, const QString& tabela);
    // Zero minimum stock and zero opening-stock launch of every imported vaccine (material) in
    // every farm above 0 that has none.
    void InsereEstoqueMinimoVacina(TvdQuery& query, const QString& tabela);
    void InsereEstoqueMinimoMaterial(TvdQuery& query, const QString& tabela);
    // Declares and re-creates MirelGeralAgrupado: one column per field of emrCamposRelDesempAgrup.
    void RegistraTabelaMirelGeralAgrupado(TvdQuery& query);
    // Declares and re-creates "DadosCruzamentos" + suffix; tipo 'S' gives a text ordemVariavel.
    void RegistraTabelaDadosCruzamentos(const QString& sufixo, QChar tipo);
    // Refills Datas with the days of emrDatas and their weeks (week-start digit 1-7); a January
    // day in week 51 or above belongs to the previous year, a December day in week 1 to the next.
    void PreencheDatasSemanas(TvdQuery& query, const QString& inicioSemana);
    // The one fill of the day table Datas, called by every reader for the days it reads:
    // each day of [inicio, fim] without a row gets one (the current farm's), with its week from
    // emrDatas where it has none, and the cover groups are numbered when a day lacks its group.
    // Days already there keep their rows and values, whoever filled them: calling it again, or
    // after a caller filled the table, changes nothing.
    void PreparaDatas(TvdQuery& query, const QDate& inicio, const QDate& fim);
    // True when every day of [inicio, fim] has a row of the farm filter with its sow balances.
    bool DatasComEstoqueMatrizes(TvdQuery& query, const QDate& inicio, const QDate& fim);
    // Datas for the sow-stock readers: the days of [inicio, fim] with the farm's sow balances of
    // each day (PreencheEstoqueMatrizDia), unless every day already has them.
    void PreparaEstoqueMatrizDatas(TvdQuery& query, const QDate& inicio, const QDate& fim);
    // Numbers the cover groups of Datas (nothing when the farm uses none): in the order of their
    // first day, from 1 again in each year.
    void PreencheDatasGrupos(TvdQuery& query);

    // ---- occurrence distribution graph (mrSQLGraficoOcorrencias.cpp) --------------------------
    // Opens the occurrences of the type and animal kind on the days of Datas, by grouping (1 cycle,
    // 2 breed, 3 cause, 4 reproductive state, 99 farm, 100 list), with their count, the total and
    // the share of it. `filtros` are the drill-down conditions on "AD.DATA"; they restrict the
    // total too. queryIntervalos reads the cycle classes.
    void RetornaGraficoOcorrencias(TvdQuery& query, TvdQuery& queryIntervalos, const QDate& dtInicial, const QDate& dtFinal,
                                   const QStringList& filtros, int numeroPeriodo, int tipoPeriodo, int agrupamento,
                                   bool classesCiclo, const QString& cdTipoOcorrencia, const QString& flAnimal,
                                   bool somenteComCiclos);

    // ---- small herd queries and database upkeep (mrSQLManutencao.cpp) --------------------------
    // The sow's farrowings of real (not nurse-sow) coverings.
    int ContaPartosNormais(TvdQuery& query, const QString& cdMatriz);
    // True when the latest covering of the sow's cycle has no weaning; false without a covering.
    bool RetornaCoberturaCiclo(TvdQuery& query, const QString& ciclo, const QString& cdMatriz);
    // The material launches; ordem 0 by date, 1 by lot, 2 by material, 3 newest first. Empty
    // filters (and invalid dates) bound nothing.
    void RetornaLancamentosMaterial(TvdQuery& query, const QString& cdFase, int ordem, const QString& flTipoLancamento,
                                    const QString& cdMaterial, const QString& cdLote, const QDate& dtInicial, const QDate& dtFinal);
    // The active users with their permission on the farm's item 3000 + farm.
    void RetornaUsuariosPermissaoCampeonato(TvdQuery& query, const QString& cdEmpresa, bool somentePermitidos);
    // The breed list of the genetics brand marks.
    QString RetornaRacasMarca() const;
    // The database's release; the program's own when emrRelease or its row is missing.
    QString RetornaNumeroRelease(TvdQuery& query);
    // Runs SP_CONTROLA_TRIGGER_CONSOLIDADA with 'S' or 'N'; nothing when the procedure is missing.
    void ControlaTriggersConsolidados(TvdQuery& query, QChar liga);
    // Every SEQ_E<table> generator below its table's highest key is raised to it; never lowered.
    void SincronizaSequencias(TvdQuery& query);

    // ---- sow and gilt registration (mrSQLCadMatriz.cpp) -------------------------------------
    // A female as the registration form saves her. Codes are digits or empty (NULL); cdEntidade
    // "0" marks a female from an internal replacement. Texts are trimmed here.
    struct TCadastroMatriz {
        QString cdEmpresa, cdEntidade, cdRaca, cdNota, cdSala;
        QString Id1, Id2, Obs, nuBaia;
        QDate dtNascimento, dtEntrada, dtCobertCompra;  // invalid: NULL
        double PesoEntrada = 0, vlCompra = 0;            // 0 or less: NULL
        int nuCiclos = 0;
        int CicloEntrada = 0;
        QChar flMotivoEntrada = QLatin1Char('I');  // 'R', 'S', 'A' or 'I'
        bool compraGestante = false;
        QDateTime dtRegistro;  // invalid: now
    };
    // The goals the date proposals use, in days.
    struct TMetasCadMatriz {
        int IdadeSelecaoLeitoa = 0, IdadeCoberturaLeitoa = 0, DiasGestacao = 0, DiasLactacao = 0, IDCio = 0;
    };
    struct TDatasPropostasMatriz {
        int ciclosAjustados = 0;  // the cycles the proposal went back
        QDate nascimento, entrada;
    };
    // Birth and entry proposed for a female of `ciclo` cycles ("kind" 2 is a sow bought
    // pregnant, whose coming farrowing is counted in the cycle).
    static TDatasPropostasMatriz PropoeDatasCicloMatriz(const TMetasCadMatriz& metas, int tipoFemea, int ciclo,
                                                        const QDate& hoje);
    // A sow bought pregnant is taken as covered this many days before her entry.
    static constexpr int kDiasGestacaoCompra = 35;
    static constexpr int kMaximoDiasCompraGestante = 110;
    // The checks of a pregnant purchase's covering date, in the order they refuse.
    enum class TRecusaCoberturaCompra { Nenhuma, NaoAnteriorEntrada, AcimaDoMaximo, AbaixoDoMinimo };
    // `minimoNascimento` days from birth to covering are checked only when `deixandoCobertura`.
    static TRecusaCoberturaCompra ValidaCoberturaCompra(const QDate& nascimento, const QDate& entrada,
                                                       const QDate& cobertura, int minimoNascimento,
                                                       bool deixandoCobertura);
    // Inserts the female under cdMatriz (active, empty, not a nurse); a pregnant purchase gets
    // her covering and service and becomes pregnant. Run it inside the saving transaction.
    void InsereCadastroMatriz(TvdQuery& query, const QString& cdMatriz, const TCadastroMatriz& m);
    // Rewrites the female; CicloEntrada is written only when `cicloAlterado`. With
    // `regravaCobertura` the purchase covering is written again (or removed for a female no
    // longer bought pregnant). A female from an internal replacement moves her movement with
    // her; false (nothing of the movement kept) when the lot's stock would fall below zero:
    // the caller rolls its transaction back.
    bool AlteraCadastroMatriz(TvdQuery& query, const QString& cdMatriz, const TCadastroMatriz& m, bool cicloAlterado,
                              bool regravaCobertura);
    // The purchase covering with its one service; the sow becomes pregnant from that day.
    void GravaCoberturaCompra(TvdQuery& query, const QString& cdEmpresa, const QString& cdMatriz, int ciclo,
                              const QDate& cobertura, const QDate& entrada, const QDateTime& registro);
    void ExcluiCoberturaCompra(TvdQuery& query, const QString& cdMatriz);
    // Everything of the female the base exclusion would trip over: the purchase covering,
    // vaccinations, sow-card groups and the farm's saved filters. The sow row is left.
    void ExcluiDependentesMatriz(TvdQuery& query, const QString& cdEmpresa, const QString& cdMatriz);
    // The reason an entry date may not move to `entrada`: an earlier covering (not the purchase
    // one), occurrence or sale ("já possui Cobertura(s)" ...); empty when none.
    QString EventoAntesDaEntrada(TvdQuery& query, const QString& cdMatriz, const QDate& entrada);
    // Pollenta's purchase rule: the female enters within 2 days of her note's date, in the
    // same month.
    static bool EntradaConfereComDataNota(const QDate& entrada, const QDate& dataNota);

    // ---- mating entry (mrSQLCadCobertura.cpp; rooms by phase in mrSQLSalasFase.cpp) ----------
    // One service of a covering (1..6); an invalid date or hour is NULL, codes are digits or empty.
    struct TServicoCobertura {
        int numero = 1;
        QString cdReprodutor, cdFuncionario;
        QDate data;
        QTime hora;
        bool inseminacao = false;
    };
    // A covering as the mating form saves it.
    struct TCoberturaMatriz {
        QString cdEmpresa, cdMatriz;
        int ciclo = 0;
        QDateTime dtRegistro;  // invalid: now
        QList<TServicoCobertura> servicos;  // service 1 first; a later one is written only with its boar
        double PesoMatriz = 0, EspessuraToucinhoMatriz = 0;  // 0: NULL
        std::optional<int> ScoreCorporal;
        QString Obs, cdSala, nuBaia, cdGrupoCobertura;
        int IDCobertura = 0;
        bool lactante = false;        // mated while lactating: she stays lactating
        bool enviaFicha = false;      // put her on the list of sow cards to print
        bool repeticaoCio = false;    // record her automatic return to heat
        QString cdCoberturaAnterior;  // the covering that return to heat ends
        bool definePrimeiraCobertura = false;
        const TServicoCobertura& Primeiro() const;
    };
    // Inserts the covering, its services, the automatic return to heat (linked by
    // cdCoberturaRelacionada) and, last, the sow's state, cycle, first mating and room.
    void InsereCoberturaMatriz(TvdQuery& query, const QString& cdCobertura, const TCoberturaMatriz& c);
    // Rewrites the covering and its services; the sow's room only without a later event
    // (`temPosterior`); the first-mating date and the linked return to heat follow the date.
    void AlteraCoberturaMatriz(TvdQuery& query, const QString& cdCobertura, const TCoberturaMatriz& c, bool temPosterior);
    // What the sow's rollback needs of a covering being excluded.
    struct TCoberturaExcluida {
        QString cdEmpresa, cdMatriz;
        int ciclo = 0;
    };
    // Removes the services and the automatic return to heat of the covering (the covering
    // row is left to the caller's exclusion).
    TCoberturaExcluida ExcluiDependentesCobertura(TvdQuery& query, const QString& cdCobertura);
    // After the covering row is gone: the sow back to lactating (mated in lactation), empty,
    // or as she is (another covering of the cycle without a loss), with her cycle and
    // first-mating date rolled back.
    void RestauraMatrizSemCobertura(TvdQuery& query, const TCoberturaExcluida& e);
    struct TPresencaReprodutor {
        QString Id1;
        QDate dtEntrada, dtSaida;  // invalid: none
    };
    // The boar's identification and dates on the farm; false when there is no such boar.
    bool RetornaPresencaReprodutor(TvdQuery& query, const QString& cdReprodutor, TPresencaReprodutor& r);
    // The farm's covering groups (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa).
    void RetornaGruposCobertura(QStringList& sql);
    // The farm's rooms of the listed phases or without a phase, with Codigo, Nome and the
    // phase's name (Fase), by phase and room number.
    void RetornaExpressaoNomeFase(QStringList& sql, const QList<int>& fases);

    // ---- farrowing entry: alteration and exclusion (mrSQLCadParto.cpp) ------------------------
    // The automatic weaning of a farrowing with no piglet born alive, dated the farrowing.
    void InsereDesmameAutomaticoParto(TvdQuery& query, const TParto& parto);
    // What an alteration needs besides the new values: the stored count born alive and birth
    // movement, and whether the count could be changed (then the litter is replayed).
    struct TAlteracaoParto {
        int vivosAntes = 0;
        QString cdMovAnimais;  // empty: none
        bool recalculaNinhada = true;
    };
    // Rewrites the farrowing. Born alive before and now: the birth movement follows; none
    // before: a birth movement is written and the automatic weaning removed; none now: the
    // movement goes and the automatic weaning is written again; none before nor now: the
    // automatic weaning follows the date. False when the litter's balance would fall below
    // zero on some day: the caller refuses and rolls back.
    bool AlteraParto(TvdQuery& query, const TParto& parto, const TAlteracaoParto& alteracao,
                     const TPerguntasMaternidade& perguntas = {});
    // The piglets by weight class; none is NULL.
    void AtualizaClassesPesoParto(TvdQuery& query, const QString& cdParto, const std::optional<int>& abaixo,
                                  const std::optional<int>& entre, const std::optional<int>& acima);
    // A farrowing about to be excluded, read before its row goes, with its mating's room.
    struct TExclusaoParto {
        QString cdParto, cdEmpresa, cdMatriz, cdCobertura, cdMovAnimais, cdSala, nuBaia;
        int nuVivo = 0;
    };
    // Raises the linked-record message when piglets of the litter were moved, died or were
    // weaned; nothing is written.
    TExclusaoParto PreparaExclusaoParto(TvdQuery& query, const QString& cdParto);
    // After the row's delete: the sow gestating again in her mating's room and pen, the birth
    // movement or the automatic weaning removed, the weaning report rows rebuilt.
    void ConcluiExclusaoParto(TvdQuery& query, const TExclusaoParto& exclusao);

    // ==== sow and boar exits, losses and heats (mrSQLSaidasAnimais.cpp) ========================
    // Undoes a death: the identification loses its "@n", the situation goes back to
    // `situacaoAnterior` (unchanged when empty), the exit date is cleared unless a discard set
    // it, and the carcass sale and the exit weight go.
    void ExcluiMorteMatrizReprodutor(TvdQuery& query, const QString& cdOcorrencia, QChar flAnimal, const QString& cdAnimal,
                                     QChar situacaoAnterior);
    // The date of the earliest sale of the animal ('M' sow, 'R' boar); invalid when none.
    QDate RetornaVendaAnimal(TvdQuery& query, QChar flAnimal, const QString& cdAnimal);
    // Undoes a discard: the animal active again without exit date, its linked loss undone.
    void ExcluiDescarte(TvdQuery& query, QChar flAnimal, const QString& cdAnimal, const QString& cdPerdaReprodRelacionada);
    // A pre-cull ('I' insert marks the animal, 'A' alter changes date and remark only).
    void GravaPreDescarte(TvdQuery& query, QChar modo, const QString& cdOcorrencia, const QString& cdEmpresa, QChar flAnimal,
                          const QString& cdAnimal, const QDate& data, const QString& obs);
    // Clears the animal's pre-cull mark (the occurrence row is the caller's to delete).
    void DesmarcaPreDescarte(TvdQuery& query, QChar flAnimal, const QString& cdAnimal);
    // A reproductive loss deleted by hand: the sow is gestating again.
    void VoltaGestante(TvdQuery& query, const QString& cdMatriz);
    // A skipped heat; the insert records the sow's current cycle count.
    void GravaSaltaCio(TvdQuery& query, QChar modo, const QString& cdOcorrencia, const QString& cdEmpresa,
                       const QString& cdMatriz, const QDate& data, const QString& obs);

    // ---- boars and semen, sow location, vaccinations of sows and boars --------------------------
    // (mrSQLCadReprodutor.cpp, mrSQLLocalizacaoMatriz.cpp, mrSQLVacinacaoAnimal.cpp)
    // The event table whose row moves with a sow changing room: by the form's phase, whether
    // she is gestating, and whether the group form (which moves lactating sows) asks.
    struct TTabelaLocalizacao {
        QString tabela, chave;
    };
    static TTabelaLocalizacao TabelaLocalizacaoMatriz(int fase, bool gestante, bool grupo);
    // Room (a code, empty for NULL) and pen (blank for NULL) on the event row whose key column
    // holds `valorChave`, then on the sow.
    void GravaLocalizacaoMatriz(TvdQuery& query, const TTabelaLocalizacao& t, const QString& valorChave,
                                const QString& cdMatriz, const QString& cdSala, const QString& nuBaia);
    // A boar or a semen as its registration form saves it. Codes are digits or empty.
    struct TCadastroReprodutor {
        QString cdEmpresa, cdEntidade, cdRaca, cdNota, Id1, Id2;
        QDate dtEntrada, dtNascimento;
        double PesoEntrada = 0, vlCompra = 0;
        bool semen = false;
        int tipoMacho = 0;          // 0 artificial insemination, 1 natural service, 2 teaser
        bool desativacao = false;   // a semen whose deactivation box is offered (alteration)
        bool desativado = false;    // ... and ticked
        QDateTime dtRegistro;       // invalid: now
    };
    // The identification without its "@n" suffix.
    static QString RetiraSufixoIdentificacao(const QString& id1);
    void InsereCadastroReprodutor(TvdQuery& query, const QString& cdReprodutor, const TCadastroReprodutor& m);
    // Rewrites the row; a semen is deactivated ('D', exit on its last service or `hoje`, the
    // identification suffixed as a death's) or reactivated (suffix stripped). A male from an
    // internal replacement takes his movement along; false when the lot's stock would then
    // fall below zero (nothing is undone here: the caller's transaction is).
    bool AlteraCadastroReprodutor(TvdQuery& query, const QString& cdReprodutor, const TCadastroReprodutor& m,
                                  const QDate& hoje);
    // The reason the entry date may not move to `entrada`: an earlier service, occurrence,
    // sale or internal-replacement movement ("já foi utilizado em Monta(s)" ...); empty when none.
    QString EventoAntesDaEntradaReprodutor(TvdQuery& query, const QString& cdReprodutor, const QDate& entrada);
    // An active row of the farm, other than `cdReprodutor`, with the identification; its code or empty.
    QString ReprodutorAtivoComIdentificacao(TvdQuery& query, const QString& cdEmpresa, const QString& id1,
                                            const QString& cdReprodutor);
    // What refers to the boar and must go before him: his vaccinations and the saved filters.
    void ExcluiDependentesReprodutor(TvdQuery& query, const QString& cdEmpresa, const QString& cdReprodutor);
    // Vaccines and medicines of emrVacina (with their kind's name as Tipo): kind "V", "M" or
    // "A" for both; a phase's argument "S" lists the products allowed in any such phase;
    // situation empty for all; order 1 by name, 2 vaccines first, else none.
    void RetornaListaVacinas(QStringList& sql, const QString& tipo, const QString& reproducao, const QString& maternidade,
                             const QString& preCreche, const QString& creche, const QString& recria,
                             const QString& terminacao, const QString& situacao, int ordem);
    void AbreListaVacinas(TvdQuery& query, const QString& tipo, const QString& reproducao, const QString& maternidade,
                          const QString& preCreche, const QString& creche, const QString& recria, const QString& terminacao,
                          const QString& situacao, int ordem);
    // A use of a vaccine or medicine on the marked sows or boars of Vacinacao (or on none).
    struct TLancamentoVacinaAnimal {
        QString cdEmpresa, cdVacina, cdEmUso, loteVacina;
        int cdFase = 0;
        QDate dtLancamento, dtValidadeVacina;
        double quantidade = 0;        // the total typed; written negative
        QChar tipoAnimal = QLatin1Char('M');  // 'M' sows, 'R' boars, 'N' none
        QDateTime dtRegistro;         // invalid: now
    };
    // The identifications joined in ascending order by ", "; past 255 characters the first
    // 252 and "..."; empty for none.
    static QString MontaListaAnimais(QStringList ids);
    // A fresh in-use key of Vacinacao for one form, from the connection's own generator.
    QString TomaChaveVacinacao(TvdQuery& query);
    // Mode 'I' inserts the launch, 'A' rewrites it; then its animal rows are those marked
    // under the in-use key, sharing the quantity.
    void GravaLancamentoVacinaAnimal(TvdQuery& query, QChar modo, const QString& cdLancamentoVacina,
                                     const TLancamentoVacinaAnimal& l);
    void ExcluiAnimaisLancamentoVacina(TvdQuery& query, const QString& cdLancamentoVacina);
    // The in-use key's rows of Vacinacao: marked count, marking one animal, deleting them.
    int ContaMarcadosVacinacao(TvdQuery& query, const QString& cdEmUso);
    void MarcaAnimalVacinacao(TvdQuery& query, const QString& cdEmUso, const QString& cdAnimal, bool marcado);
    void LimpaVacinacao(TvdQuery& query, const QString& cdEmUso);

    // ---- pending finance items and note detail (mrSQLPendencias.cpp) -------------------------
    // Refills the work table Pendencias with the records not linked to a note (option 1: the
    // kinds 2 to 11; 2 to 14: that kind alone; anything else: none) and opens it in `ordem`
    // (columns of the work table, empty for newest first). With incluiForaPendencia the
    // records taken out of the list (cdNota -1) come too, marked ForaPendencia 'S'. Returns
    // the fill number (cdEmUso).
    int PreenchePendencias(TvdQuery& query, int opcao, const QDate& de, const QDate& ate, bool incluiForaPendencia,
                           const QString& ordem);
    struct TEstadoPendencias;
    // One kind's INSERT of PreenchePendencias.
    void InserePendencias(const TEstadoPendencias& estado, int tipo);
    // The translated text, cut to its work-table column, quoted.
    QString TextoPendencia(const QString& texto, int tamanho) const;
    // One movement of the legacy farm-stock tables (efarMovProduto / efarMovRacao); the
    // movement kind is the quoted literal 'C' or 'V' (a sale also gives the lot and phase that
    // received the feed on the other farm).
    void RetornaMovimentoProduto(TvdQuery& query, const QString& cdMovProduto);
    void RetornaMovimentoRacaoFarmacia(TvdQuery& query, const QString& cdMovRacao, const QString& tipoMovimento);
    // Refills DetalhamentoNota with the item lines of the matching notes (each filter empty for
    // all; filtro an item kind number or an account code) and, without a filter, opens the
    // notes with their lines, entity and discount or interest. ordem: empty or one of the note
    // centre's two orders.
    void RetornaItensNota(TvdQuery& query, const QString& tipoNota, const QString& cdNota, const QString& cdEntidade,
                          const QString& filtro, const QString& ordem, const QDate& inicio, const QDate& fim);
    void GeraDetalhamentoNotas(TvdQuery& query, const QString& tipoNota, const QString& cdNota, double dataInicio,
                               double dataFim) override;
    void GeraDetalhamentoNota(TvdQuery& query, const QString& tipoNota, double dataInicio, double dataFim,
                              const QString& conta, const QString& entidade) override;

    // ---- feed launches and ration lists (mrSQLLancamentosRacao.cpp) ---------------------------
    // The farm's rations with their per-farm row, current composition ("Primeira" for the one
    // dated 01/01/1900), group, phases text, situation and entry texts. Empty texts filter
    // nothing; codes filter above 0; a phase of 7, 8 or 9 (or below 0) adds no phase filter.
    // Ordem "N" (or empty) by name, "C" by code, "G" by group, any other unordered.
    void RetornaRacoes(QStringList& sql, const QString& tipoEntrada, const QString& cdRacao, const QString& cdGrupo,
                       const QString& ordem, const QString& situacao, int fase = -1) const;
    void AbreRacoes(TvdQuery& query, const QString& situacao, const QString& ordem);
    // The farm's active rations of the phase (0..6); above 6 those of any phase whose flag is
    // set, none when no flag is. The legend "code: name  -  ..." of the rows.
    struct TFasesRacao {
        bool reproducao = false, maternidade = false, preCreche = false, creche = false, recria = false, terminacao = false;
    };
    void RetornaRacoesFases(TvdQuery& query, int fase, const TFasesRacao& fases, QString& legenda);
    // The consumption launches of the period with their cost at the launch date, by ration.
    void AbreConsumoRacaoLote(TvdQuery& query, const QDate& dtInicial, const QDate& dtFinal);
    // Inserts a consumption (negative quantity, 0 for none). On a farm whose mill produces by
    // consumption, a mill-made ration consumed without origin is produced automatically and
    // the production's code kept in ContextoLancamentoRacao; "EstoqueNegativo" reaches the
    // caller, whose transaction decides.
    void InsereLancamentoRacao(TvdQuery& query, const TLancamentoRacao& l);
    // Rewrites the consumption and the production generated from it, if any.
    void AtualizaLancamentoRacao(TvdQuery& query, const TLancamentoRacao& l);
    // Removes the production generated from the consumption; the caller deletes the consumption.
    void ExcluiLancamentoRacao(TvdQuery& query, const QString& cdLancamentoRacao);
    // The ration's stock of the farm at the date.
    double RetornaEstoqueRacao(TvdQuery& query, const QString& cdRacao, const QString& cdEmpresa, const QDate& data);
    // The feed-mill settings, products and opening stocks of a new farm, with the phase settings
    // of the rations of the farm in use. A cancel in the progress raises EAbortSilencioso.
    void CopiaTiposRacaoGranja(TvdQuery& query, const QString& cdEmpresa, const TProgressoDados& progresso);
    // Every integrator ration (flIntegradora 'S' in the given rations table) inactive on every farm.
    void InativaRacoesIntegradora(TvdQuery& query, const QString& tabela);
    // Feed cost needs no rebuild: it comes from the cost procedure when queried.
    void RetornaTiposRacaoVazio(TvdQuery& /*query*/) {}
    // Farm check list rows: active ingredients below their minimum stock; active rations whose
    // stock is negative.
    void InsereChecagemIngredientesEstoqueMinimo(TvdQuery& query);
    void InsereChecagemRacoesNegativas(TvdQuery& query);

    // ---- feed consumption and cost queries (mrSQLCustoRacao.cpp) ------------------------------
    // Feed cost is the unit cost of SP_CustoRacao at the launch date by the mill's cost method
    // times the absolute quantity. Appending builders add lines to the caller's statement.
    // Consumption by ration of the period (grouped by nmRacao); with percentuais also percQtde,
    // percValor and vlCustoUnitario, shares taken against 1 when the totals are not above 0.
    void RetornaConsumoRacaoPeriodo(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                    const QString& cdLote, const QString& tipoMaternidade, bool historicoLote, bool percentuais,
                                    const QString& situacao);
    // " LEFT JOIN (...) AS Rac ON emp.cdEmpresa = Rac.cdEmpresa)": consumption per phase for a
    // statement with the farm alias "emp"; "%" in the fields and the key stands for the alias.
    QString RetornaConsumoRacaoFases(const QString& campos, const QString& chave, const QString& inicio,
                                     const QString& fim) const;
    // The SELECT inside it, for a caller that stores its rows.
    QString SelectConsumoRacaoFases(const QString& campos, const QString& chave, const QString& inicio, const QString& fim) const;
    // Consumption per farm, phase and lot up to the date: with a query into RacaoEmpresaFaseLote
    // (its name returned), without one as a subquery.
    QString RetornaConsumoRacaoFaseLote(TvdQuery* query, const QDate& data);
    // A scalar subquery of the lot's feed cost (NULL without launches); a consumption taken from
    // a purchase costs that purchase's unit value.
    QString RetornaCustoRacaoLote(const QString& cdLote, const QString& cdFase) const;
    // The feed line of the economic result: layout 'F' per phase, 'M', 'S', 'T' per month,
    // any other only the totals. Account mode 'R' gives cdConta -1. Its unit costs are read from
    // CustoRacaoDia, which PreparaCustoRacaoResultado fills for the same period first.
    void RetornaCustoRacaoResultado(QStringList& sql, QChar modoConta, const QDate& inicio, const QDate& fim, QChar layout,
                                    double kgVendidos, const QString& fasesPreCreche, const QString& fasesCreche) const;
    // The mill's cost of each ration on each day the period's consumptions name (SP_CustoRacao
    // once per ration, farm and day instead of once per consumption), in CustoRacaoDia.
    void PreparaCustoRacaoResultado(TvdQuery& query, const QDate& inicio, const QDate& fim);
    // The feed lines of the lot card (EstoqueLote filled by the caller for the lot).
    void RetornaCustoRacaoFichaLote(QStringList& sql, const QString& cdLote, const QString& cdFase, bool custo, const QDate& inicio,
                                    const QDate& fim) const;
    // One UNION member each of the note detail: ration and ingredient items of the notes.
    void RetornaItensNotaRacao(QStringList& sql) const;
    void RetornaItensNotaIngrediente(QStringList& sql) const;
    // Each feeding row of the work schedule with the consumption of its ration and phase in the
    // period, the days of the period and the animals per day (the sow stock is prepared from
    // 365 days before the start). Rows without consumption are left out.
    void RetornaEstoqueRacaoPlanilha(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                     const QString& cdLote);
    // Report helpers: the consolidated grouping key "100" is "1" on Firebird; the twelve monthly
    // columns vlMes01..vlMes12 (absolute sums); the age of the lot's stock at each launch of the
    // table (a LEFT JOIN on the alias); the animals that entered the lot as the farm counts them
    // for feed (a scalar subquery, never below 1); the sow stock day by day (MatrizSituacaoDia
    // and EstoqueDiaADia from the sows' state timeline, read from the events for the period or
    // handed over).
    QString AjustaChaveAgrupamento(const QString& chave) const;
    void RetornaColunasMeses(QStringList& sql, const QString& campoData, const QString& valor) const;
    void RetornaIdadeEstoqueLote(QStringList& sql, const QString& cdLote, const QString& fase, const QDate& inicio, const QDate& fim,
                                 const QString& tabela, const QString& alias) const;
    QString RetornaEntradasLote(const QString& cdLote, const QString& fase) const;
    // The full female stock its graph reads: EstoqueDiaADia emptied and filled with the
    // females present on each day of the period, a row per day, farm, breed, cycle and state
    // (Quantidade females, no sow named), swept from the timeline the sow stock read for the
    // period or read here, or from a timeline handed over.
    void GeraEstoqueDiaADia(TvdQuery& query, const QDate& inicio, const QDate& fim, const TProgressoDados& progresso = {});
    void GeraEstoqueFemeasDia(TvdQuery& query, const TSituacoesMatrizes& linha, const TProgressoDados& progresso = {});
    // Each sow's own row on each day of a timeline handed over (cdMatriz, Quantidade 1, her days
    // in the state in dias), for a reader that lists sows: the days before gravaDesde, when
    // given, are not written (the days in a state still count from the start).
    void GeraEstoqueDiaADia(TvdQuery& query, const TSituacoesMatrizes& linha, const TProgressoDados& progresso = {},
                            const QDate& gravaDesde = {});
    // The sow-days from gravaDesde (or the start) to the end by state and days in the state,
    // EstoqueDiasEstado emptied and filled (the days in a state count from the start).
    void GeraDiasNoEstado(TvdQuery& query, const QDate& inicio, const QDate& fim, const QDate& gravaDesde = {});

    // ---- piglet deaths and weanings as their entry forms record them (mrSQLMorteLeitao.cpp,
    // ---- mrSQLDesmameEntrada.cpp)
    // Inserts ('I') or rewrites ('A') a piglet death, then (with `replay`) replays its litter
    // day by day, settling the sow's state and asking through `perguntas` when the litter ends
    // empty. False when the litter would go below zero on some day: the caller rolls back.
    bool RegistraMorteMaternidade(TvdQuery& query, QChar modo, const TMorteMaternidade& morte, bool replay,
                                  const TPerguntasMaternidade& perguntas = {});
    // Deletes the death and replays its litter without asking (a failed replay changes nothing).
    void ExcluiMorteMaternidade(TvdQuery& query, const QString& cdMovAnimais, const QString& cdParto);
    // Writes the weaning of the form: mode 'I' through GravaDesmame; mode 'A' rewrites the
    // movement pair against the stored row (created, removed or moved), empties a lot left
    // without animals and replays the lots' stock. Then the synthetic maternity movements, the
    // sow's state, the lot's stock and the weaning summary. A refused replay answers its
    // kind: the caller rolls back. `g.desmame.parcial` may become true in mode 'A' (a later
    // weaning of the litter exists); `g.cdMovAnimais` gets the movement key.
    TFalhaDesmame RegistraDesmame(TvdQuery& query, TGravacaoDesmame& g);
    // Removes the weaning: its maternity movements, the row, its movement pair, the lot's
    // situation, the sow back to lactating, the maternity vaccinations it gave the lot and the
    // summary rows. False when the lot's piglets were already used (the caller rolls back).
    bool ExcluiDesmameRegistrado(TvdQuery& query, const TGravacaoDesmame& g);
    // Piglets received (`recebidos`) or donated by the litter in maternity movements other
    // than those the weaning `cdDesmame` (empty: none) created.
    int RetornaMovimentosMaternidadeParto(TvdQuery& query, const QString& cdParto, const QString& cdDesmame, bool recebidos);
    // The sow's latest covering is not the litter's and was made while she was lactating.
    bool CobertaNaLactacao(TvdQuery& query, const QString& cdMatriz, const QString& cdCobertura);
    // The lot named by week and year: digitosAno 2 "yy", 4 "yyyy", 1 the two-digit year without
    // its leading zero; tipo 'A' year first, otherwise week first ("0103": week 1 of 2003).
    static QString NomeLoteSemana(int semana, int ano, int digitosAno, QChar tipo);
    // The farm's lot of that name: its code and situation; false when there is none.
    bool RetornaLoteNome(TvdQuery& query, const QString& nmLote, QString& cdLote, QString& situacao);
    // The rooms of a phase with the balance the lot holds in each (saldoSalaLote); phase "2"
    // reads the maternity rows of phase 0. Empty texts: no filter (no lot: balances 0).
    void RetornaSalasSaldo(QStringList& sql, const QString& fase, const QString& cdLote, const QString& cdEmpresa,
                           bool somentePositivos);

    // ---- lactating-sow forms: weaning tattoos, nurse sows, stock adjustment, collective
    // ---- piglet movement (mrSQLLactacao.cpp)
    // The litter's covering names a crossing and no tattooed piglet has the farrowing as its
    // current one.
    bool DesmameSemTatuagem(TvdQuery& query, const QString& cdParto);
    // Why a maternity stock adjustment on `data` may not be inserted ('I'), altered ('A') or
    // excluded ('E'): another adjustment on that date, or one after it (the adjustment's own
    // row `cdMovAnimais` left out); empty when it may.
    QString RecusaAcertoEstoque(TvdQuery& query, QChar modo, const QString& cdMovAnimais, const QDate& data);
    // The adjustment row ('X', phase 2, signed quantity): inserted ('I') or rewritten ('A').
    void GravaAcertoMaternidade(TvdQuery& query, QChar modo, const TAcertoMaternidade& acerto);
    // What the nurse-sow form adds to the farrowing GravaMatrizMaeDeLeite wrote (received
    // piglets, their mean birth date, room and pen) and the sow's room and pen.
    void CompletaMatrizMaeDeLeite(TvdQuery& query, const QString& cdParto, const QString& cdMatriz, int recebidos,
                                  const QDate& dtMediaNascimento, const QString& cdSala, const QString& nuBaia);
    // The sow of an excluded nurse record: empty, no longer a nurse sow.
    void LiberaMatrizMaeDeLeite(TvdQuery& query, const QString& cdMatriz);
    // The nurse covering, once its farrowing is gone.
    void ExcluiCoberturaMaeDeLeite(TvdQuery& query, const QString& cdCobertura);
    // The lactating sows of RetornaMatrizesMaeDeLeite (no empty ones) for the collective
    // movement: in the room when given, lactating since at least `diasInicial` and at most
    // `diasFinal` days when those texts are not empty; by farrowing start and identification.
    void AbreMovimentacaoColetiva(TvdQuery& query, const QString& cdSala, const QString& diasInicial, const QString& diasFinal);
    // ---- lot movement forms: salvage sale of lot deaths, a movement's finance entries, the
    // vaccine given to a lot (mrSQLMovimentacaoLote.cpp) ------------------------------------------
    struct TVendaAproveitamentoLote {
        QString cdMovAnimais, cdConta, cdEntidade, cdLote, cdEmpresa;  // codes; empty entity or lot: NULL
        double valor = 0;
        QDate data;
    };
    // Keeps the salvage entry of a lot death (found again by origin and account) in step with
    // the death: written, updated, or deleted when `aproveitavel` is false. The death's Peso
    // becomes NULL in every case.
    void GravaVendaAproveitamentoLote(TvdQuery& query, const TVendaAproveitamentoLote& v, bool aproveitavel);
    // Opens the finance entry of the movement on the account; true when there is one.
    bool RetornaFinanceiroMovimento(TvdQuery& query, const QString& cdConta, const QString& cdMovAnimais);
    void ExcluiFinanceiroMovimento(TvdQuery& query, const QString& cdConta, const QString& cdMovAnimais);
    struct TLancamentoVacinaLote {
        QString cdEmpresa, cdVacina, cdLote, loteVacina;  // empty vaccine or lot: NULL
        int cdFase = 0;
        QDate dtLancamento, dtValidadeVacina;
        double quantidade = 0;  // as typed; written negative, NULL when 0
    };
    // Mode 'I' inserts the use row (flTipoAnimal 'L', flTipoLancamento 'U'), 'A' rewrites it.
    void GravaLancamentoVacinaLote(TvdQuery& query, QChar modo, const QString& cdLancamentoVacina, const TLancamentoVacinaLote& l);
    // The earliest movement of the lot in the phase on the current farm, leaving out one
    // movement (empty: none); invalid when there is none.
    QDate RetornaPrimeiraMovimentacaoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QString& excluido);
    // ---- piglet movement between sows (mrSQLMovimentacaoLeitao.cpp) ---------------------------
    // One piglet movement as the movement form saves it. `criaMaeDeLeite`: the receptor has no
    // litter yet and gets a nurse farrowing first (its code comes back in cdPartoDestino).
    struct TMovimentacaoLeitao {
        QChar modo = QLatin1Char('I');  // 'I' insert, 'A' alter
        TMovimentoMaternidade movimento;
        int quantidadeOriginal = 0;      // mode 'A': the stored quantity
        bool criaMaeDeLeite = false;     // mode 'I'
        bool atualizaNascimento = false; // mode 'A': a typed age gives a new mean birth date
        QString cdMatrizReceptora, cicloReceptora, cdSala, nuBaia;
    };
    // Which side of a movement left a litter below zero on some day: 'S' the donor's,
    // 'R' the receptor's, '\0' none.
    // Writes the movement, its counters and (mode 'I') the nurse farrowing, then replays the
    // donor's litter and the receptor's; the caller's transaction undoes all on a refusal.
    QChar GravaMovimentacaoLeitao(TvdQuery& query, TMovimentacaoLeitao& m);
    // Takes the stored quantity back out of both counters before the movement row is deleted.
    void RetiraContadoresMovimentacaoLeitao(TvdQuery& query, const QString& cdPartoOrigem, const QString& cdPartoDestino,
                                            int quantidade);
    // Replays the donor's litter, then the receptor's (an empty code passes).
    QChar ReprocessaNinhadasMovimentacao(TvdQuery& query, const QString& cdPartoOrigem, const QString& cdPartoDestino);

    // Called with the query before some lists are rebuilt: where a builder of another database
    // may prepare it. Nothing to do on Firebird.
    virtual void PreparaConsulta(TvdQuery& /*query*/) {}

    // ---- lot death, transfer and stock-age lists (mrSQLListasMovimentoLote.cpp) ---------------
    // The quantity-weighted mean birth date of the entries of the lot (empty: all) in the
    // phase and room (empty: any), as a day number from 30/12/1899; 0 when there is none.
    // Phase "2" on a segregated-weaning farm reads phase 0; "H", "9" and the single
    // hospital's lot read every phase. The date is not used: every entry counts.
    double RetornaDataMediaEstoque(TvdQuery& query, const QString& empresa, const QDate& data, const QString& lote,
                                   const QString& fase, const QString& sala);
    // The filter of the death lists. Empty texts switch a filter off; lists are comma lists
    // of codes; ordem is a column list ("ML.dtMovimentacao, L.nmLote").
    struct TFiltroMortesLote {
        QString matrizes, lotes, fase, causa, funcionario, sala, ciclo, fornecedor, cruzamento, grupoCobertura, racas, ordem;
        QDate inicio, fim;          // invalid: no bound
        bool porDesmame = false;    // litters' deaths by their final weaning's date
        bool porSaidaLote = false;  // lots' deaths by the lot's exit from the phase
        bool todosLotes = false;    // by period: hospital and fixed lots too
    };
    // Opens the deaths (ID, cdMatriz, dtMovimentacao, qtAnimais, nmCausa, nmFase, nmLote,
    // lbFuncionario, nmFuncionario, lbHora, Hora; the last four NULL unless the farm
    // records employee and hour).
    void RetornaMortesMaternidade(TvdQuery& query, const TFiltroMortesLote& filtro);
    // Opens the lot transfers by their exit row (dtMovimentacao, LoteOrigem, LoteDestino,
    // nmFase, Fase, qtAnimais, Peso, PesoLeitao).
    void RetornaTransferenciasLote(TvdQuery& query, const QString& loteOrigem, const QDate& inicio, const QDate& fim,
                                   const QString& loteDestino, const QString& fase, const QString& ordem);
    // Opens the phase transfers by their exit row (dtMovimentacao, nmLote, FaseOrigem,
    // FaseDestino, qtAnimais, Peso, PesoLeitao); origin phase "2" reads phase 0 on a
    // segregated-weaning farm.
    void RetornaTransferenciasFase(TvdQuery& query, const QString& faseOrigem, const QDate& inicio, const QDate& fim,
                                   const QString& faseDestino, const QString& lote, const QString& ordem);
    // (mrSQLTransfFase.cpp) The stock check of the side a phase transfer enters: the lot's
    // second situation counts as pending when it is that phase (always with segundaFase).
    bool VerificaEstoqueDestinoLote(TvdQuery& query, const QString& lote, const QString& fase, const QString& sala,
                                    bool segundaFase);
    // A segregated-weaning farm's maternity lot after a transfer out of it: '2' while it keeps
    // piglets in the phase, else 'F'; after its deletion a lot left in '0' goes back to '2'.
    // The second situation is cleared. Ordinary lots only.
    void AtualizaSituacaoOrigemSegregado(TvdQuery& query, const QString& lote, const QString& fase, bool aposExcluir);
    // ---- lot movement aggregates: carcass share of a movement (mrSQLRateioCarcaca.cpp) -----------
    // The share of the carcass weight of the animal load I that falls to the line `alias`: the
    // load's PesoCarcacas apportioned by the line's share of the load's live weight, 0 when
    // the load has no live weight.
    QString RetornaRateioPesoCarcaca(const QString& alias) const;
    // ---- room control switched on or off (mrSQLLocalizacao.cpp) --------------------------------
    // Phases 1..6 the farm's row marks "S", in order.
    QList<int> RetornaFasesGranja(TvdQuery& query, const QString& cdEmpresa);
    // The current farm's room data: with `salasLotes` the room transfers, the lot movements'
    // references to rooms of phase 3 and above and those rooms; with `salasMatrizes` the room of
    // every non-lactating sow, the references to reproduction rooms and those rooms.
    void RemoveLocalizacoes(TvdQuery& query, bool salasLotes, bool salasMatrizes);
    // One default room per phase in use (lot phases above 2, sow phase 1), numbered after the
    // farm's highest room, given to the farm's movements or to its non-lactating sows, their
    // coverings and weanings.
    void CriaLocalizacoesPadrao(TvdQuery& query, bool salasLotes, bool salasMatrizes);

protected:
    // Closes the query, puts the lines in and opens it.
    static void AbreTexto(TvdQuery& query, const QStringList& linhas);
    static void ExecutaTexto(TvdQuery& query, const QStringList& linhas);
};

// The Firebird SQL object: the sequences and triggers the core leaves to the product.
class TmrSQLFirebird : public TmrCustomSQL {
public:
    // ---- sequences and auto-increment triggers (mrSQLSequencias.cpp) -------------------------
    // Creates the connection's sequence for the object when missing; restarts it at the
    // start value when it existed or when a start value other than 0 is given.
    void CriaSequence(TvdQuery& query, const QString& objeto, qint64 inicio) override;
    // The sequence (restarted at 0) and a before-insert trigger that numbers rows whose key
    // column is NULL.
    void CriaAutoIncremento(TvdQuery& query, const QString& tabela, const QString& coluna) override;
    // Never raises: a sequence that is not there is already dropped.
    void ApagaSequence(TvdQuery& query, const QString& objeto);
    void ReiniciaSequence(TvdQuery& query, const QString& objeto, qint64 valor);

    // ---- sow stock day by day (mrSQLBlocosEstoque.cpp) ----------------------------------------
    void PreencheEstoqueDiaADia(TvdQuery& query, const QDate& inicio, const QDate& fim) override;

    // ---- exclusive use and the trigger switches (mrSQLGatilhos.cpp) ----------------------------
    // True when no other user attachment holds the database; false on any error.
    bool UsoExclusivo(TvdQuery& query) override;
    // Every user trigger active or inactive, committed in a transaction of its own; false
    // on any error.
    bool AtivaTodasTriggers(TvdQuery& query);
    bool DesativaTodasTriggers(TvdQuery& query);

    // ---- feed launches (mrSQLLancamentosRacao.cpp) ---------------------------------------------
    // An opening-stock launch of every ration of every farm that has none, keyed by the
    // table's generator inside the caller's transaction (`nome` is no longer used).
    void InsereEstoqueMinimoRacao(TvdQuery& query, const QString& nome);
};

// The one SQL object all herd code calls.
extern TmrSQLFirebird mrSQLFirebird;
