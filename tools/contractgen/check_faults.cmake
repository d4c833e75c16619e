# A faulty description must stop the build with the file and line of the fault.
# Usage: cmake -DGEN=<korva_contractgen> -DWORK=<scratch dir> -P check_faults.cmake
set(head "module M\nnamespace N = urn:m\n")
set(cases
  "class X in N elemnt X\nend\n|fault.contract:3: unknown word \"elemnt\""
  "array A of string in N bogus 1\n|fault.contract:3: unknown word \"bogus\""
  "enum E in N xlm F\n  a b\nend\n|fault.contract:3: unknown word \"xlm\""
  "class X in N xml Y xml Z\nend\n|fault.contract:3: \"xml\" given twice"
  "class X in N element\nend\n|fault.contract:3: \"element\" without a value"
  "class X in N\n  P string optional\nend\n|fault.contract:4: unknown flag \"optional\""
  "interface I {0A1B2C3D-4E5F-4A6B-8C7D-0E1F2A3B4C5D}\n  methodinfo offf\nend\n|fault.contract:4: methodinfo takes on or off"
  "interface I {0A1B2C3D-4E5F-4A6B-8C7D-0E1F2A3B4C5D}\n  options ioDocumnet\nend\n|fault.contract:4: unknown invoke option"
  "envelope RetornoOfint of Integer in N\n|fault.contract:3: envelope RetornoOfint must end with 2"
  "page PaginacaoOfint2 of Integer in N\n|fault.contract:3: page PaginacaoOfint2 needs an array"
  "envelope RetornoOfint2 of Integer in N xml R\n|fault.contract:3: unknown word \"xml\""
  "interface I {0A1B2C3D-4E5F-4A6B-8C7D-0E1F2A3B4C5D}\n  params portipo\nend\n|fault.contract:4: params takes bytype or asgiven"
  # twins: the source is origem.contract beside the faulty file
  "class A3 in N xml A element A like O.A2\n|fault.contract:3: like O.A2: no \"twins O = ...\" line"
  "twins O = nada.contract\n|fault.contract:3: no description \"nada.contract\" for twins O"
  "twins O = origem.contract\nclass B2 in N xml B element B like O.B2\n|fault.contract:4: like O.B2: origem.contract declares no class B2"
  "twins O = origem.contract\nclass B2 in N xml B element B like O.A2\n|fault.contract:4: B2 is no twin of O.A2"
  "twins O = origem.contract\nclass A3 in N xml A element A like O.A2\n|fault.contract:4: twin A3: property P needs one enum of XML name E in urn:m, found none"
  "twins O = fault.contract\nclass A3 in N xml A element A like O.A3\n|twins refer to one another in a circle"
  "class A3 in N xml A like O.A2 extra\n|fault.contract:3: unknown word \"extra\""
  "text T in N elemnt T\n|fault.contract:3: unknown word \"elemnt\""
  # an unmatched ] keeps CMake from splitting the list after it: this case goes last
  "interface I {0A1B2C3D-4E5F-4A6B-8C7D-0E1F2A3B4C5D}\n  Op(a: string [-] extra): string\nend\n|fault.contract:4: unexpected \"extra\" after ]"
)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/origem.contract "module O\nnamespace N = urn:m\nenum E in N\n  a b\nend\nclass A2 in N xml A element A\n  P E opt\nend\n")
set(failed 0)
foreach(c IN LISTS cases)
  string(FIND "${c}" "|" bar REVERSE)
  string(SUBSTRING "${c}" 0 ${bar} body)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${c}" ${from} -1 want)
  file(WRITE ${WORK}/fault.contract "${head}${body}")
  execute_process(COMMAND ${GEN} ${WORK}/fault.contract ${WORK}/out fault
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "${want}" at)
  if(NOT rc EQUAL 1 OR at LESS 0)
    message(SEND_ERROR "expected exit 1 and \"${want}\", got ${rc}: ${err}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "a faulty description was not reported as it should be")
endif()
