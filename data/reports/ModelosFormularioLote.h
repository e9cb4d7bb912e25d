#pragma once
// The three saved models of the lot worksheet: per growing phase (3 to 6) which of the nine
// sections print and how many ruled lines each of the eight line sections gets; read when the
// worksheet screen opens, written back when it closes, and the page arithmetic of the screen.
#include <QString>

#include <array>

class TvdQuery;

// Sections 1 to 9 (index 0 to 8): task list, deaths, lot transfers, phase transfers, sales,
// vaccines/medicines, feed, technician's visits, general notes. Lines exist from section 2 on.
inline constexpr int SecoesFormLote = 9;
inline constexpr int SecoesLinhasFormLote = 8;

struct TFaseModeloFormLote {
    std::array<bool, SecoesFormLote> marcado{};
    std::array<int, SecoesLinhasFormLote> linhas{};  // sections 2 to 9
    bool operator==(const TFaseModeloFormLote&) const = default;
};

struct TModeloFormLote {
    QString nome;
    std::array<TFaseModeloFormLote, 4> fases;  // phases 3 to 6
    TFaseModeloFormLote& Fase(int fase) { return fases.at(fase - 3); }
    const TFaseModeloFormLote& Fase(int fase) const { return fases.at(fase - 3); }
    bool operator==(const TModeloFormLote&) const = default;
};

using TModelosFormLote = std::array<TModeloFormLote, 3>;

// Annotations written on each ruled line of sections 2 to 9.
inline constexpr std::array<int, SecoesLinhasFormLote> AnotacoesPorLinhaFormLote{3, 2, 3, 1, 2, 2, 1, 1};

// The screen's defaults for the three models; ultimaFaseLote is the farm's last lot phase
// (0 when it has none), where nobody moves on to a next phase and one more line is sold.
TModelosFormLote PadroesModelosFormLote(int ultimaFaseLote);

// The stored models over the defaults (creating them when the model table is empty). A read
// error keeps what was read and the defaults for the rest; an empty name becomes "Modelo N".
TModelosFormLote CarregaModelosFormLote(TvdQuery& query, int ultimaFaseLote);

// Writes the names and every section of the three models back; a model or section missing in
// the database stays missing. Section 1 is written with 0 lines.
void GravaModelosFormLote(TvdQuery& query, const TModelosFormLote& modelos);

// Lines that fit on one page for the ticked sections (index 0 is the task list with
// numeroTarefas tasks).
int LinhasDisponiveisFormLote(const std::array<bool, SecoesFormLote>& marcado, int numeroTarefas);
// Lines the sheet uses: the line counts plus the header line.
int LinhasUtilizadasFormLote(const std::array<int, SecoesLinhasFormLote>& linhas);
