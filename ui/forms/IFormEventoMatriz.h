#pragma once
// What the herd management screen hands to the sow entry forms beyond phase, mode, list
// and connection. The sow form learns whether the sow's cycle and purchase may still change;
// the mating, farrowing and weaning forms may take the sow history the screen already read
// for the record, in place of reading it again (the screen keeps owning that query).
class TvdQuery;

class IFormEntradaMatriz {
public:
    virtual ~IFormEntradaMatriz() = default;
    virtual void SetPermiteAlterarEntrada(bool permite) = 0;
};

class IFormHistoricoMatriz {
public:
    virtual ~IFormHistoricoMatriz() = default;
    // The query holding the sow's history; the form does not own it.
    virtual void SetHistoricoMatriz(TvdQuery* historico) = 0;
    // Off: in mode A the form works on the history it was given without reading it again.
    virtual void SetRecarregaHistorico(bool recarrega) = 0;
};
